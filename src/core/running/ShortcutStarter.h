#pragma once

#include "core/GameFolder.h"
#include "core/installs/Runner.h"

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

    // Opens shortcutName, a bare file name in gameFolder, with the Wine
    // and prefix of runner, so that what it points at starts in gameFolder, and returns without
    // waiting for the game. Throws ShortcutStartError when nothing could be started: no Wine to start
    // it with, a program Wine cannot run, or a shortcut Wine cannot open.
    virtual void start(const GameFolder& gameFolder, const std::string& shortcutName,
                       const Runner& runner) = 0;

    // Throws the ShortcutStartError that start would throw whatever the shortcut holds, reading and
    // writing nothing in gameFolder but program, the bare name of what the shortcut is to start: no
    // Wine, a game folder Wine cannot name, a program this Wine cannot run.
    virtual void check(const GameFolder& gameFolder, const std::string& program, const Runner& runner) = 0;
};
