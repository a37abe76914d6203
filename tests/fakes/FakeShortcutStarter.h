#pragma once

#include "core/running/ShortcutStarter.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Records every plan and every start, and fails them on demand the way a missing or unfit Wine does.
// A plan is made of what it was asked for, so a test can tell which plan a start ran.
class FakeShortcutStarter : public ShortcutStarter {
public:
    struct Asked {
        GameFolder gameFolder;
        std::string program;
        std::string shortcutName;
        Runner runner;
        bool operator==(const Asked&) const = default;
    };

    static LaunchPlan planFor(const Asked& asked) {
        LaunchPlan plan;
        plan.command = {asked.runner.wine.string(), "start", asked.shortcutName, asked.program};
        plan.environment = asked.runner.environment;
        plan.folder = asked.gameFolder.path();
        plan.opens = asked.shortcutName;
        plan.programRunner = {asked.runner.wine.string()};
        return plan;
    }

    LaunchPlan plan(const GameFolder& gameFolder, const std::string& program, const std::string& shortcutName,
                    const Runner& runner) override {
        plans.push_back({gameFolder, program, shortcutName, runner});
        if (checkFailure)
            throw ShortcutStartError(*checkFailure);
        return planFor(plans.back());
    }

    void start(const LaunchPlan& plan) override {
        calls.push_back(plan);
        if (whileStarting)
            whileStarting();
        if (failure)
            throw ShortcutStartError(*failure);
    }

    // Every plan asked for, in order.
    std::vector<Asked> plans;
    // Every start, with the plan it was given.
    std::vector<LaunchPlan> calls;
    // Makes every plan throw ShortcutStartError with this description, as a missing Wine does.
    std::optional<std::string> checkFailure;
    // Makes every start throw ShortcutStartError with this description.
    std::optional<std::string> failure;
    // Runs inside the start, to look at the program in that moment.
    std::function<void()> whileStarting;
};
