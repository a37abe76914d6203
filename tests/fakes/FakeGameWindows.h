#pragma once

#include "core/running/GameWindows.h"

#include <string>
#include <utility>
#include <vector>

// A desktop of titled top-level windows, each known by a number of the test's choosing. The lookup
// finds the first window, in table order, whose whole title matches; every title change is recorded
// by number and applied to the table.
class FakeGameWindows : public GameWindows {
public:
    struct Window {
        int id;
        std::string title;
    };

    std::optional<GameWindow> findByTitle(const std::string& title) override {
        ++lookups;
        for (const Window& window : windows)
            if (window.title == title)
                return GameWindow{window.id};
        return std::nullopt;
    }

    void retitle(GameWindow window, const std::string& title) override {
        const int id = static_cast<int>(window.id);
        retitles.emplace_back(id, title);
        for (Window& each : windows)
            if (each.id == id)
                each.title = title;
    }

    void useLaunch(const LaunchPlan& plan) override { launches.push_back(plan); }

    std::vector<Window> windows;
    std::vector<std::pair<int, std::string>> retitles;
    // Every launch looked among, in order.
    std::vector<LaunchPlan> launches;
    int lookups = 0;
};
