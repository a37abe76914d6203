#pragma once

#include "core/installs/Install.h"
#include "core/running/WineChoice.h"

#include <functional>
#include <string>
#include <vector>

class LaunchProbes;

// What `oxbrindle --diagnose` prints for a bug report: every install found with the plan a launch
// from it would run (planLaunch), the Wine and prefix in it, whether that Wine runs the game's
// 32-bit program, and where the settings live.
struct DiagnosisFacts {
    std::string version;
    std::string settingsFile;
    std::vector<Install> installs;
    LaunchProbes& probes;
    bool kernelRuns32Bit = true;
    // What `wine --version` answers for a Wine, or why it could not be asked.
    std::function<std::string(const ChosenWine&)> wineVersion;
};

std::string diagnosis(const DiagnosisFacts& facts);

// Runs `wine --version` with the chosen Wine's environment, for at most a few seconds.
std::string askWineVersion(const ChosenWine& wine);
