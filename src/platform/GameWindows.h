#pragma once

#include <cstdint>
#include <string>

// Top-level windows of the programs the shell started, looked up and retitled as those programs
// see them. Both calls return quickly: the user interface calls them from a timer.
class GameWindows {
public:
    virtual ~GameWindows() = default;

    // The handle of a top-level window whose whole title is windowName, or 0 when there is none or
    // the lookup cannot be answered yet (the caller asks again on its next tick).
    virtual std::int32_t FindWindowA(const std::string& windowName) = 0;

    // Sets the window's title. Failures are not reported.
    virtual void SetWindowTextA(std::int32_t window, const std::string& text) = 0;
};
