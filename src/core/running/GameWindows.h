#pragma once

#include "core/running/LaunchPlan.h"

#include <cstdint>
#include <optional>
#include <string>

// A top-level window found by GameWindows: a number that only the GameWindows that found it reads.
struct GameWindow {
    std::int64_t id = 0;

    bool operator==(const GameWindow&) const = default;
};

// Top-level windows of the programs the game runs among, looked up and retitled as those programs
// see them. Both calls return quickly: the launch calls them from a timer.
class GameWindows {
public:
    virtual ~GameWindows() = default;

    // A top-level window whose whole title is title, or nothing when there is none or the lookup
    // cannot be answered yet (the caller asks again on its next tick). Where several match, the
    // programs' own lookup picks one.
    virtual std::optional<GameWindow> findByTitle(const std::string& title) = 0;

    // Gives a window this object found a new title. Failures are not reported.
    virtual void retitle(GameWindow window, const std::string& title) = 0;

    // Looks among the programs of this launch from now on: a Wine program sees only the windows of
    // its own wineserver, which the plan's program runner joins.
    virtual void useLaunch(const LaunchPlan& plan) = 0;
};
