#include "wine/WineCommand.h"

#include "wine/Wine32BitSupport.h"
#include "wine/WineInstallation.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool isExecutableFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// The system's wine, or its wine64 beside it where the kernel could not start the 32-bit loader
// that wine would pick.
fs::path systemWine(const fs::path& wine, bool kernelRuns32Bit) {
    if (kernelRuns32Bit || Wine32BitSupport::is64BitLinuxProgram(wine))
        return wine;
    const fs::path wine64 = wine.parent_path() / "wine64";
    return isExecutableFile(wine64) ? wine64 : wine;
}

} // namespace

WineEnvironment WineEnvironment::current() {
    return {variable(WineInstallation::kVariable), variable("WINEPREFIX"), variable("PATH"),
            Wine32BitSupport::kernelRuns32BitPrograms()};
}

WineChoice chooseWine(const Runner& runner, const WineEnvironment& environment) {
    WineChoice choice;
    WineCommand command;
    const bool playerWine = !environment.oxbrindleWine.empty();
    if (playerWine || runner.wine.empty()) {
        const WineInstallation::Lookup lookup = WineInstallation::find(
            playerWine ? environment.oxbrindleWine.c_str() : nullptr, environment.path.c_str());
        if (!lookup.path) {
            choice.missing = WineInstallation::describeMissing(lookup);
            return choice;
        }
        command.wine = playerWine ? *lookup.path : systemWine(*lookup.path, environment.kernelRuns32Bit);
    } else {
        if (!isExecutableFile(runner.wine)) {
            choice.missing = "The game cannot be started: the Wine this install runs with, " +
                             runner.wine.string() +
                             ", is not there any more.\n\nStart the game once from its store so that it "
                             "installs its Wine again, pick the game folder again, or set " +
                             WineInstallation::kVariable + " to the wine command to use.";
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
