#pragma once

#include "core/running/LaunchPlan.h"

#include <stdexcept>

// Why the game could not even begin to start. what() is a plain description for the player, with a
// hint on how to mend it where there is one.
class ShortcutStartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Starts the game through its shortcut, the way a double click on it in a file manager would.
class ShortcutStarter {
public:
    virtual ~ShortcutStarter() = default;

    // Runs what planLaunch decided and returns without waiting for the game. Throws
    // ShortcutStartError when nothing could be started, such as a shortcut Wine cannot open.
    virtual void start(const LaunchPlan& plan) = 0;
};
