#pragma once

#include <string>
#include <utility>
#include <vector>

// Everything one start of the game runs, decided by the check made before anything in the game
// folder changes and carried to the start unchanged: the start reads and probes nothing again.
struct LaunchPlan {
    // The whole command, its program first.
    std::vector<std::string> command;
    // Set over this program's own environment for the command.
    std::vector<std::pair<std::string, std::string>> environment;
    // Absolute, where the command runs.
    std::string folder;
    // The file in folder that the command opens, to be named when it cannot.
    std::string opens;
    // What runs first in command, named for the player when the start fails, followed by a comma;
    // empty where that is Wine's own start command.
    std::string runsThrough;
    // The words that run one more Windows program in the game's Wine and prefix, so that it talks to
    // the game's wineserver: the program's path follows them. Runs with environment too.
    std::vector<std::string> programRunner;
    // Whether that Wine runs 32-bit Windows programs.
    bool runs32BitPrograms = true;

    bool operator==(const LaunchPlan&) const = default;
};
