#pragma once

#include "platform/GameWindows.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A desktop of titled top-level windows. The lookup returns the first window, in table order, whose
// whole title matches; every title change is recorded and applied to the table.
class FakeGameWindows : public GameWindows {
public:
    struct Window {
        std::int32_t handle;
        std::string title;
    };

    std::int32_t FindWindowA(const std::string& windowName) override {
        ++lookups;
        for (const Window& window : windows)
            if (window.title == windowName)
                return window.handle;
        return 0;
    }

    void SetWindowTextA(std::int32_t window, const std::string& text) override {
        retitles.emplace_back(window, text);
        for (Window& each : windows)
            if (each.handle == window)
                each.title = text;
    }

    std::vector<Window> windows;
    std::vector<std::pair<std::int32_t, std::string>> retitles;
    int lookups = 0;
};
