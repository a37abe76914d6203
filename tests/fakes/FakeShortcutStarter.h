#pragma once

#include "core/running/ShortcutStarter.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Records every start, and fails them on demand the way a missing or unfit Wine does.
class FakeShortcutStarter : public ShortcutStarter {
public:
    struct Call {
        GameFolder gameFolder;
        std::string shortcutName;
        Runner runner;
        bool operator==(const Call&) const = default;
    };

    void start(const GameFolder& gameFolder, const std::string& shortcutName, const Runner& runner) override {
        calls.push_back({gameFolder, shortcutName, runner});
        if (whileStarting)
            whileStarting();
        if (failure)
            throw ShortcutStartError(*failure);
    }

    // Records the program as shortcutName.
    void check(const GameFolder& gameFolder, const std::string& program, const Runner& runner) override {
        checks.push_back({gameFolder, program, runner});
        if (checkFailure)
            throw ShortcutStartError(*checkFailure);
    }

    std::vector<Call> calls;
    std::vector<Call> checks;
    // Makes every check throw ShortcutStartError with this description, as a missing Wine does.
    std::optional<std::string> checkFailure;
    // Makes every start throw ShortcutStartError with this description.
    std::optional<std::string> failure;
    // Runs inside the start, to look at the program in that moment.
    std::function<void()> whileStarting;
};
