#pragma once

#include "core/Guarded.h"

#include <functional>

class MessageBoxes;

// Where a failure that no handler caught ends up: the player reads it in a box, then the program
// ends. Once the program is ending, nothing more is shown.
class FatalFailures final : public UncaughtFailures {
public:
    // ended tells whether the program is ending already; end ends it with an exit code.
    FatalFailures(MessageBoxes& boxes, std::function<bool()> ended, std::function<void(int)> end);

    void report(const std::exception& failure) override;

private:
    MessageBoxes& m_boxes;
    std::function<bool()> m_ended;
    std::function<void(int)> m_end;
};
