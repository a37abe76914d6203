#pragma once

#include "core/installs/Install.h"
#include "wine/WineCommand.h"

#include <functional>
#include <string>
#include <vector>

// What `oxbrindle --diagnose` prints for a bug report: every install found with the Wine and prefix
// it would run with, whether that Wine runs the game's 32-bit program, and where the settings live.
struct DiagnosisFacts {
    std::string version;
    std::string settingsFile;
    std::vector<Install> installs;
    WineEnvironment environment;
    // What `wine --version` answers for a command, or why it could not be asked.
    std::function<std::string(const WineCommand&)> wineVersion;
};

std::string diagnosis(const DiagnosisFacts& facts);

// Runs `wine --version` with the command's environment, for at most a few seconds.
std::string askWineVersion(const WineCommand& command);
