#pragma once

#include "platform/GameWindows.h"

#include <memory>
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

    // What the lookup hands out: the number of the window it found.
    class Found final : public GameWindow {
    public:
        explicit Found(int number) : id(number) {}
        bool sameAs(const GameWindow& other) const override {
            const auto* found = dynamic_cast<const Found*>(&other);
            return found && found->id == id;
        }
        const int id;
    };

    std::unique_ptr<GameWindow> findByTitle(const std::string& title) override {
        ++lookups;
        for (const Window& window : windows)
            if (window.title == title)
                return std::make_unique<Found>(window.id);
        return nullptr;
    }

    void retitle(const GameWindow& window, const std::string& title) override {
        const int id = dynamic_cast<const Found&>(window).id;
        retitles.emplace_back(id, title);
        for (Window& each : windows)
            if (each.id == id)
                each.title = title;
    }

    void useRunner(const Runner& runner) override { runners.push_back(runner); }

    std::vector<Window> windows;
    std::vector<std::pair<int, std::string>> retitles;
    // Every runner asked for, in order.
    std::vector<Runner> runners;
    int lookups = 0;
};
