#include "installs/LutrisInstalls.h"

#include "installs/Folders.h"
#include "installs/GameProgramPath.h"
#include "installs/LutrisDatabase.h"
#include "installs/LutrisLaunchOptions.h"
#include "installs/Runners.h"
#include "installs/SmallFile.h"
#include "installs/YamlLimits.h"

#include <exception>
#include <optional>
#include <unordered_set>
#include <yaml-cpp/yaml.h>

namespace fs = std::filesystem;

namespace {

struct LutrisFolders {
    fs::path data;   // pga.db and, in newer Lutris, games/ and runners/
    fs::path config; // games/ in older Lutris
};

// A games/ folder of settings files and the names (less .yml) it holds, listed once: a large library
// names settings for thousands of games that have none, and a name looked up costs no open. None
// when the folder could not be listed to the end: each file is then tried.
struct SettingsFolder {
    fs::path folder;
    std::optional<std::unordered_set<std::string>> names;

    explicit SettingsFolder(fs::path games) : folder(std::move(games)) {
        std::error_code error;
        std::unordered_set<std::string> found;
        fs::directory_iterator entry(folder, error);
        for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
            const std::string name = entry->path().filename().string();
            if (name.ends_with(".yml"))
                found.insert(name.substr(0, name.size() - 4));
        }
        if (!error || error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
            names = std::move(found);
    }

    bool mayHold(const std::string& name) const { return !names || names->contains(name); }
};

struct GameConfig {
    std::string exe;
    std::string prefix;
    std::string wineVersion;
    LaunchOptions launchOptions;
};

// A missing key gives a node that throws on any further step; each step is checked first.
std::string scalar(const YAML::Node& root, const char* section, const char* key) {
    const YAML::Node settings = root[section];
    if (!settings || !settings.IsMap())
        return {};
    const YAML::Node value = settings[key];
    return value && value.IsScalar() ? value.Scalar() : std::string();
}

std::optional<GameConfig> readGameConfig(const std::vector<SettingsFolder>& settings,
                                         const std::string& configPath) {
    if (configPath.empty() || configPath.find('/') != std::string::npos || configPath[0] == '.')
        return std::nullopt;
    for (const SettingsFolder& games : settings) {
        if (!games.mayHold(configPath))
            continue;
        const fs::path path = games.folder / (configPath + ".yml");
        const std::optional<std::string> text = readStoreFile(path, YamlSizeLimit);
        if (!text)
            continue;
        if (yamlNestingBound(*text) > YamlDepthLimit) {
            warnSkipping(path, "nested deeper than " + std::to_string(YamlDepthLimit) + " levels");
            return std::nullopt;
        }
        try {
            const YAML::Node root = YAML::Load(*text);
            if (!root.IsMap()) {
                warnSkipping(path, "not a game's settings");
                return std::nullopt;
            }
            return GameConfig{scalar(root, "game", "exe"), scalar(root, "game", "prefix"),
                              scalar(root, "wine", "version"), lutrisLaunchOptions(root, path)};
        } catch (const std::exception& failure) {
            warnSkipping(path, failure.what());
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Lutris keeps its Wine builds under runners/wine/<version>; a version it does not hold (or
// "system") means the system's Wine.
fs::path wineOf(const LutrisFolders& lutris, const std::string& version) {
    if (version.empty() || version.find('/') != std::string::npos || version[0] == '.')
        return {};
    const fs::path wine = lutris.data / "runners/wine" / version / "bin/wine";
    std::error_code ignored;
    return fs::is_regular_file(wine, ignored) ? wine : fs::path();
}

std::optional<Install> installOf(FileSystem& files, const LutrisFolders& lutris,
                                 const std::vector<SettingsFolder>& settings, const LutrisGame& game) {
    const std::optional<GameConfig> config = readGameConfig(settings, game.configPath);
    fs::path folder = game.directory;
    if (config && !config->exe.empty()) {
        const fs::path exe = config->exe;
        folder = (exe.is_absolute() ? exe : fs::path(game.directory) / exe).parent_path();
    }
    // Relative paths would be read against whatever folder the program runs in. Lutris runs a game
    // from the very path it holds, so a folder missing as written is no install of any game; a
    // library of many uninstalled games is skipped here by one stat each, before the program is
    // looked for in any letter case.
    std::error_code missing;
    if (!folder.is_absolute() || !fs::is_directory(folder, missing))
        return std::nullopt;
    const auto program = findGameProgram(files, folder);
    if (!program)
        return std::nullopt;
    const fs::path prefix = config && fs::path(config->prefix).is_absolute() ? fs::path(config->prefix)
                                                                             : Runners::prefixAround(folder);
    Runner runner = Runners::wine(wineOf(lutris, config ? config->wineVersion : std::string()), prefix);
    if (config)
        runner.launchOptions = config->launchOptions;
    return Install{Store::Lutris, program->parent_path(), *program, std::move(runner)};
}

} // namespace

std::vector<Install> LutrisInstalls::find() const {
    const fs::path flatpak = m_home.home / ".var/app/net.lutris.Lutris";
    const std::vector<LutrisFolders> places{
        {m_home.dataHome / "lutris", m_home.configHome / "lutris"},
        {flatpak / "data/lutris", flatpak / "config/lutris"},
    };
    std::vector<Install> installs;
    std::vector<fs::path> seen;
    for (const LutrisFolders& lutris : places) {
        const auto data = reachableFolder(lutris.data);
        if (!data || std::find(seen.begin(), seen.end(), *data) != seen.end())
            continue;
        seen.push_back(*data);
        const std::vector<LutrisGame> games = readLutrisGames(lutris.data / "pga.db");
        if (games.empty())
            continue;
        const std::vector<SettingsFolder> settings{SettingsFolder(lutris.data / "games"),
                                                   SettingsFolder(lutris.config / "games")};
        for (const LutrisGame& game : games) {
            if (auto install = installOf(m_files, lutris, settings, game))
                installs.push_back(std::move(*install));
        }
    }
    return installs;
}
