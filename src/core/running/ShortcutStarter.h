#pragma once

#include "core/GameFolder.h"
#include "core/installs/Runner.h"
#include "core/running/LaunchPlan.h"

#include <stdexcept>
#include <string>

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

    // Decides everything a start of shortcutName, a bare file name in gameFolder, will run with the
    // Wine and prefix of runner, so that what it points at starts in gameFolder; program is the bare
    // name of what the shortcut is to start. Reads and writes nothing in gameFolder but program.
    // Throws the ShortcutStartError that a start would meet whatever the shortcut holds: no Wine to
    // start it with, a game folder Wine cannot name, a program this Wine cannot run.
    virtual LaunchPlan plan(const GameFolder& gameFolder, const std::string& program,
                            const std::string& shortcutName, const Runner& runner) = 0;

    // Runs what plan decided and returns without waiting for the game. Throws ShortcutStartError
    // when nothing could be started, such as a shortcut Wine cannot open.
    virtual void start(const LaunchPlan& plan) = 0;
};
