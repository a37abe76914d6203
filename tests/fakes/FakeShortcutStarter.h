#pragma once

#include "core/running/ShortcutStarter.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Records every start, and fails them on demand the way Wine's start does when it cannot open the
// shortcut.
class FakeShortcutStarter : public ShortcutStarter {
public:
    void start(const LaunchPlan& plan) override {
        calls.push_back(plan);
        if (whileStarting)
            whileStarting();
        if (failure)
            throw ShortcutStartError(*failure);
    }

    // Every start, with the plan it was given.
    std::vector<LaunchPlan> calls;
    // Makes every start throw ShortcutStartError with this description.
    std::optional<std::string> failure;
    // Runs inside the start, to look at the program in that moment.
    std::function<void()> whileStarting;
};
