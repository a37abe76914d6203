#pragma once

#include "platform/Runner.h"

#include <memory>
#include <string>

// A top-level window found by GameWindows. Only the GameWindows that found it knows what it refers
// to, and only that one takes it back.
class GameWindow {
public:
    virtual ~GameWindow() = default;
    // Whether both refer to the same window.
    virtual bool sameAs(const GameWindow& other) const = 0;

protected:
    GameWindow() = default;
    GameWindow(const GameWindow&) = default;
    GameWindow& operator=(const GameWindow&) = default;
};

// Top-level windows of the programs the game runs among, looked up and retitled as those programs
// see them. Both calls return quickly: the launch calls them from a timer.
class GameWindows {
public:
    virtual ~GameWindows() = default;

    // A top-level window whose whole title is title, or null when there is none or the lookup cannot
    // be answered yet (the caller asks again on its next tick). Where several match, the programs'
    // own lookup picks one.
    virtual std::unique_ptr<GameWindow> findByTitle(const std::string& title) = 0;

    // Gives a window this object found a new title. Failures are not reported.
    virtual void retitle(const GameWindow& window, const std::string& title) = 0;

    // Looks among the programs of this runner from now on: a Wine program sees only the windows of
    // its own Wine and prefix.
    virtual void useRunner(const Runner& runner) = 0;
};
