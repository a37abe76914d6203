#pragma once

#include "platform/ShortcutFiles.h"

#include <string>
#include <utility>
#include <vector>

// Everything one start of the game writes and runs, decided by planLaunch before anything in the game
// folder changes and carried to the start unchanged: nothing after it reads or probes again.
struct LaunchPlan {
    // Absolute, ending in '/': the game folder, where the command runs.
    std::string folder;
    // The shortcut's path in folder, and what it is to start: the game program as Wine names it,
    // with the game's arguments.
    std::string shortcutPath;
    ShortcutLaunch shortcut;
    // The whole command, its program first.
    std::vector<std::string> command;
    // Set over this program's own environment for the command.
    std::vector<std::pair<std::string, std::string>> environment;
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
