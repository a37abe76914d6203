#include "wine/WineCommand.h"

#include "linux/RegularFile.h"
#include "wine/Wine32BitSupport.h"
#include "wine/WineInstallation.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace fs = std::filesystem;

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The 64-bit loader that belongs to a wine command: beside it, or in Debian's lib/wine, where the
// wine command is a script that picks a loader.
std::optional<fs::path> wine64Of(const fs::path& wine) {
    std::error_code error;
    const fs::path real = fs::canonical(wine, error);
    for (const fs::path& candidate : {wine.parent_path() / "wine64", real.parent_path() / "wine64",
                                      real.parent_path().parent_path() / "lib/wine/wine64"}) {
        if (!candidate.empty() && isExecutableFile(candidate.string()))
            return candidate;
    }
    return std::nullopt;
}

// The system's wine, or its 64-bit loader where the kernel could not start the 32-bit loader that
// wine would pick. Wine then learns where its loader is, as Debian's script would tell it.
void useSystemWine(WineCommand& command, const fs::path& wine, bool kernelRuns32Bit) {
    command.wine = wine;
    if (kernelRuns32Bit || Wine32BitSupport::is64BitLinuxProgram(wine))
        return;
    if (const auto wine64 = wine64Of(wine)) {
        command.wine = *wine64;
        command.environment.emplace_back("WINELOADER", wine64->string());
    }
}

// Proton makes its prefix the first time Steam starts the game, with its own fonts, DLLs and
// settings; bare Wine would make a plain one in its place, which Proton then finds in a state it did
// not make. Wine writes system.reg into every prefix it sets up.
bool protonPrefixMissing(const Runner& runner) {
    const bool proton = std::ranges::any_of(
        runner.environment, [](const auto& entry) { return entry.first == "STEAM_COMPAT_DATA_PATH"; });
    std::error_code error;
    return proton && !runner.prefix.empty() && !fs::is_regular_file(runner.prefix / "system.reg", error);
}

// The words of Steam's tools, when each tool's program can be run; false with the reason when one
// cannot.
bool steamTools(const Runner& runner, WineCommand& command, std::string& missing) {
    for (const CompatTool& tool : runner.tools) {
        if (tool.command.empty())
            continue;
        if (!isExecutableFile(tool.command.front())) {
            missing = "The game cannot be started: " + tool.command.front() +
                      ", which Steam runs the game through, is not there or cannot be run.\n\nStart the "
                      "game once from Steam so that it installs its tools again, or set " +
                      WineInstallation::EnvironmentVariable + " to the wine command to use.";
            command.tools.clear();
            return false;
        }
        command.tools.insert(command.tools.end(), tool.command.begin(), tool.command.end());
    }
    return true;
}

} // namespace

WineEnvironment WineEnvironment::current() {
    return {variable(WineInstallation::EnvironmentVariable), variable("WINEPREFIX"), variable("PATH"),
            Wine32BitSupport::kernelRuns32BitPrograms()};
}

WineChoice chooseWine(const Runner& runner, const WineEnvironment& environment) {
    WineChoice choice;
    WineCommand command;
    const bool playerWine = !environment.oxbrindleWine.empty();
    if (!playerWine && environment.winePrefix.empty() && !steamTools(runner, command, choice.missing))
        return choice;
    // Whichever Wine runs bare, it would make the missing prefix itself; Proton's script makes it as
    // Steam would. The player's own WINEPREFIX is another prefix.
    if (environment.winePrefix.empty() && command.tools.empty() && protonPrefixMissing(runner)) {
        choice.missing = "The game cannot be started: Steam has not set up the game's Proton prefix (" +
                         runner.prefix.string() +
                         ") yet.\n\nStart the game once from Steam, then start it here again.";
        return choice;
    }
    if (playerWine || runner.wine.empty()) {
        const WineInstallation::Lookup lookup = WineInstallation::find(
            playerWine ? environment.oxbrindleWine.c_str() : nullptr, environment.path.c_str());
        if (!lookup.path) {
            choice.missing = WineInstallation::describeMissing(lookup);
            return choice;
        }
        if (playerWine)
            command.wine = *lookup.path;
        else
            useSystemWine(command, *lookup.path, environment.kernelRuns32Bit);
    } else {
        if (!isExecutableFile(runner.wine.string())) {
            choice.missing = "The game cannot be started: the Wine this install runs with, " +
                             runner.wine.string() +
                             ", is not there any more.\n\nStart the game once from its store so that it "
                             "installs its Wine again, pick the game folder again, or set " +
                             WineInstallation::EnvironmentVariable + " to the wine command to use.";
            return choice;
        }
        command.wine = runner.wine;
        if (!runner.wineserver.empty())
            command.environment.emplace_back("WINESERVER", runner.wineserver.string());
    }
    for (const auto& [name, value] : runner.environment) {
        if (name == "WINEPREFIX" && !environment.winePrefix.empty())
            continue;
        command.environment.emplace_back(name, value);
    }
    choice.command = std::move(command);
    return choice;
}

std::vector<std::string> shortcutCommand(const WineCommand& command, const std::string& windowsFolder,
                                         const std::string& shortcutName) {
    std::vector<std::string> words = command.tools;
    if (words.empty()) {
        words = {command.wine.string(), "start"};
    } else {
        words.emplace_back("C:\\windows\\command\\start.exe");
    }
    // Wine's `start` looks the bare name up in its own working folder, and the program the shortcut
    // names then starts there too; /d alone would do neither for a shortcut.
    words.insert(words.end(), {"/d", windowsFolder, shortcutName});
    return words;
}
