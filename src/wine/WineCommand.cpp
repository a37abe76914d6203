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
// settings. Wine writes system.reg into every prefix it sets up.
bool protonMadePrefix(const Runner& runner) {
    std::error_code error;
    return fs::is_regular_file(runner.prefix / "system.reg", error);
}

// Steam's tools, when each tool's program can be run; false with the reason when one cannot.
bool steamTools(const Runner& runner, WineCommand& command, std::string& missing) {
    for (const CompatTool& tool : runner.tools) {
        if (tool.command.empty())
            continue;
        if (!isExecutableFile(tool.command.front())) {
            missing = "The game cannot be started: " + tool.command.front() +
                      ", which Steam runs the game through, is not there or cannot be run.\n\nStart the "
                      "game once from Steam so that it installs its tools again, or set " +
                      WineInstallation::EnvironmentVariable + " to the wine command to use.";
            return false;
        }
        command.tools.insert(command.tools.end(), tool.command.begin(), tool.command.end());
    }
    return true;
}

// The wine program itself, where decideWine chose it; false with the reason when it is not there.
bool findWine(const Runner& runner, const WineEnvironment& environment, WineSource source,
              WineCommand& command, std::string& missing) {
    if (source == WineSource::PlayersWine || source == WineSource::SystemWine) {
        const bool playersWine = source == WineSource::PlayersWine;
        const WineInstallation::Lookup lookup = WineInstallation::find(
            playersWine ? environment.player.wine.c_str() : nullptr, environment.path.c_str());
        if (!lookup.path) {
            missing = WineInstallation::describeMissing(lookup);
            return false;
        }
        if (playersWine)
            command.wine = *lookup.path;
        else
            useSystemWine(command, *lookup.path, environment.kernelRuns32Bit);
        return true;
    }
    if (!isExecutableFile(runner.wine.string())) {
        missing = "The game cannot be started: the Wine this install runs with, " + runner.wine.string() +
                  ", is not there any more.\n\nStart the game once from its store so that it installs its "
                  "Wine again, pick the game folder again, or set " +
                  WineInstallation::EnvironmentVariable + " to the wine command to use.";
        return false;
    }
    command.wine = runner.wine;
    return true;
}

} // namespace

WineEnvironment WineEnvironment::current() {
    return {{variable(WineInstallation::EnvironmentVariable), variable("WINEPREFIX")},
            variable("PATH"),
            Wine32BitSupport::kernelRuns32BitPrograms()};
}

WineChoice chooseWine(const Runner& runner, const WineEnvironment& environment) {
    const WineDecision decision = decideWine(runner, environment.player);
    WineChoice choice;
    WineCommand command;
    if (decision.source == WineSource::SteamTools && !steamTools(runner, command, choice.missing))
        return choice;
    if (decision.needsProtonsPrefix && !protonMadePrefix(runner)) {
        // Steam sets the app id for its own games; Heroic's Proton builds get none.
        const bool ownedBySteam = std::ranges::any_of(
            runner.environment, [](const auto& entry) { return entry.first == "SteamAppId"; });
        const std::string store = ownedBySteam ? "Steam" : "its launcher";
        choice.missing = "The game cannot be started: " + std::string(ownedBySteam ? "Steam" : "Proton") +
                         " has not set up the game's Proton prefix (" + runner.prefix.string() +
                         ") yet.\n\nStart the game once from " + store + ", then start it here again.";
        return choice;
    }
    if (!findWine(runner, environment, decision.source, command, choice.missing))
        return choice;
    for (const auto& [name, value] : decision.environment)
        setVariable(command.environment, name, value);
    command.wrapper = runner.launchOptions.wrapper;
    command.gameArguments = runner.launchOptions.gameArguments;
    choice.command = std::move(command);
    return choice;
}

std::vector<std::string> shortcutCommand(const WineCommand& command, const std::string& windowsFolder,
                                         const std::string& shortcutName) {
    // The player's wrapper runs everything else as its last words, as the store would run it.
    std::vector<std::string> words = command.wrapper;
    if (command.tools.empty()) {
        words.insert(words.end(), {command.wine.string(), "start"});
    } else {
        words.insert(words.end(), command.tools.begin(), command.tools.end());
        words.emplace_back(StartProgram);
    }
    // Wine's `start` looks the bare name up in its own working folder, and the program the shortcut
    // names then starts there too; /d alone would do neither for a shortcut. What follows the
    // shortcut's name `start` hands to the shortcut's program after the shortcut's own arguments, so
    // the player's arguments reach the game while the shortcut stays as it is written.
    words.insert(words.end(), {"/d", windowsFolder, shortcutName});
    words.insert(words.end(), command.gameArguments.begin(), command.gameArguments.end());
    return words;
}

std::string shortcutCommandRunsThrough(const WineCommand& command) {
    if (!command.wrapper.empty())
        return "the command of the game's launch options, " + command.wrapper.front() + ",";
    if (!command.tools.empty()) {
        // A tool's folder carries the name its store shows, such as "Proton 8.0" or
        // "SteamLinuxRuntime_sniper".
        const fs::path program = command.tools.front();
        return program.parent_path().filename().string() + " (" + program.string() +
               "), which the game is started through,";
    }
    return {};
}

std::vector<std::string> programRunner(const WineCommand& command) {
    return {command.wine.string()};
}
