#include "installs/SteamInstalls.h"

#include "core/Log.h"
#include "core/PathText.h"
#include "installs/Folders.h"
#include "installs/GameProgramPath.h"
#include "installs/ProtonTools.h"
#include "installs/Runners.h"
#include "installs/SteamLaunchOptions.h"
#include "installs/SteamLibrary.h"
#include "installs/SteamPlayManifest.h"
#include "installs/SteamTools.h"
#include "installs/Vdf.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* AppId = "32380";
constexpr const char* DefaultInstallDir = "Star Wars Jedi Knight";

// Steam offers a library per drive, so real clients list a handful; a listing naming thousands is
// broken or hostile, and each library costs a look inside it and at its Protons.
constexpr std::size_t MaxLibraries = 256;

// The root itself first, then what its libraryfolders.vdf lists (some clients keep the file in
// config/ too), each library once however it is spelled. Libraries on drives that are not mounted
// now are left out.
std::vector<fs::path> librariesOf(const fs::path& root) {
    DistinctFolders libraries;
    libraries.add(root);
    for (const char* listing : {"steamapps/libraryfolders.vdf", "config/libraryfolders.vdf"}) {
        const std::optional<Vdf::Node> folders = readVdf(root / listing);
        if (!folders)
            continue;
        for (const std::string& path : Vdf::libraryPaths(*folders)) {
            if (libraries.size() >= MaxLibraries) {
                qCWarning(lcInstalls).noquote()
                    << "Reading only the first" << MaxLibraries << "Steam libraries of"
                    << pathText((root / listing).native());
                break;
            }
            // A relative path would be read against whatever folder the program runs in.
            if (fs::path(path).is_absolute())
                libraries.add(path);
        }
    }
    return libraries.folders();
}

// The Proton config.vdf maps the game to, or else the one it maps every game to ("0"). Early Steam
// Play clients kept the mapping under ToolMapping.
std::optional<std::string> mappedProton(const fs::path& root) {
    const std::optional<Vdf::Node> config = readVdf(root / "config/config.vdf");
    if (!config)
        return std::nullopt;
    for (const char* mapping : {"CompatToolMapping", "ToolMapping"}) {
        for (const char* app : {AppId, "0"}) {
            auto name =
                config->text({"InstallConfigStore", "Software", "Valve", "Steam", mapping, app, "name"});
            if (name && !name->empty())
                return name;
        }
    }
    return std::nullopt;
}

// Steam keeps the prefix in the game's library, but after a move it can stay in another one.
fs::path compatDataFor(const fs::path& gameLibrary, const std::vector<fs::path>& libraries) {
    fs::path own = steamAppsOf(gameLibrary) / "compatdata" / AppId;
    std::error_code ignored;
    if (fs::is_directory(own, ignored))
        return own;
    for (const fs::path& library : libraries) {
        fs::path other = steamAppsOf(library) / "compatdata" / AppId;
        if (fs::is_directory(other, ignored))
            return other;
    }
    return own;
}

std::optional<fs::path> gameProgramIn(FileSystem& files, const fs::path& library) {
    return findGameProgram(
        files, appFolderIn(library, AppId).value_or(steamAppsOf(library) / "common" / DefaultInstallDir));
}

// Where the clients keep themselves: the native client in the XDG data folder (~/.steam/steam and
// ~/.steam/root link to it), Debian's installer, the Flatpak (its data folder, and the links its
// own home folder holds) and the Snap, in its home folder or in the hidden one snapd can keep snaps'
// data in instead.
std::vector<fs::path> steamRoots(const HomeFolders& home) {
    return reachableFolders({
        home.dataHome / "Steam",
        home.home / ".local/share/Steam",
        home.home / ".steam/steam",
        home.home / ".steam/root",
        home.home / ".steam/debian-installation",
        home.home / ".var/app/com.valvesoftware.Steam/data/Steam",
        home.home / ".var/app/com.valvesoftware.Steam/.local/share/Steam",
        home.home / ".var/app/com.valvesoftware.Steam/.steam/steam",
        home.home / "snap/steam/common/.local/share/Steam",
        home.home / ".snap/data/steam/common/.local/share/Steam",
    });
}

// Proton as Steam starts it: through its script and the runtime it requires, which see the game's
// app by the variables Steam sets for a game's own start. The Wine sits in <Proton>/files/bin.
Runner steamProton(const fs::path& wine, const fs::path& compatData, const fs::path& root,
                   const std::vector<fs::path>& libraries) {
    Runner runner = Runners::proton(wine, compatData, root);
    runner.tools = steamToolsFor(wine.parent_path().parent_path().parent_path(), libraries);
    if (!runner.tools.empty()) {
        for (const char* name : {"SteamAppId", "SteamGameId", "STEAM_COMPAT_APP_ID"})
            runner.environment.emplace_back(name, AppId);
    }
    return runner;
}

} // namespace

std::vector<Install> SteamInstalls::find() const {
    std::vector<Install> installs;
    std::set<fs::path> seenLibraries;
    for (const fs::path& root : steamRoots(m_home)) {
        const std::vector<fs::path> libraries = librariesOf(root);
        std::optional<std::vector<ProtonTool>> tools; // looked for only once the game is found
        std::optional<std::string> mapped;
        std::optional<std::optional<Vdf::Node>> steamPlay; // appinfo.vdf is large: read when needed
        for (const fs::path& library : libraries) {
            // Two clients (native and Flatpak) can share a library: its install counts once.
            if (!seenLibraries.insert(library).second)
                continue;
            const auto program = gameProgramIn(m_files, library);
            if (!program)
                continue;
            if (!tools) {
                tools = findProtonTools(libraries, root, m_home.steamCompatToolFolders);
                mapped = mappedProton(root);
            }
            const fs::path compatData = compatDataFor(library, libraries);
            const auto fromManifest = [&](const std::string& name) -> std::optional<ProtonTool> {
                if (!steamPlay)
                    steamPlay = steamPlayTools(root);
                return *steamPlay ? steamPlayTool(**steamPlay, name, libraries) : std::nullopt;
            };
            const std::optional<ProtonTool> tool = chooseProton(*tools, mapped, fromManifest);
            Runner runner = tool ? steamProton(tool->wine, compatData, root, libraries)
                                 : Runners::wine({}, compatData / "pfx");
            runner.launchOptions = steamLaunchOptions(root, AppId);
            installs.push_back({Store::Steam, program->parent_path(), *program, std::move(runner)});
        }
    }
    return installs;
}
