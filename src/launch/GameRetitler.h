#pragma once

#include "core/running/LaunchPlan.h"

#include <cstdint>
#include <functional>
#include <random>

class GameWindows;

// Frees the title "Jedi Knight" for a further copy of the game by renaming the window that holds it.
class GameRetitler {
public:
    // Values in [0, 1), one per call.
    using Generator = std::function<float()>;

    // Draws from the program's own generator, which starts from the same state in every run.
    explicit GameRetitler(GameWindows& windows);
    GameRetitler(GameWindows& windows, Generator generator);

    // Renames the top-level window titled exactly "Jedi Knight" to "Jedi Knight - " and a number
    // from 0 to 10000. False when there is no such window.
    bool retitleGameWindow();

    // The game runs as plan says from now on, and its window is looked for among its programs.
    void useLaunch(const LaunchPlan& plan);

    // floor((high - low + 1) * r + low) for the next r of the generator, every step held to a 16-bit
    // integer so that a given sequence of r gives the same titles: throws std::overflow_error when
    // the span or the result leaves the 16-bit range, and draws nothing then.
    std::int16_t randomInRange(std::int16_t low, std::int16_t high);

private:
    GameWindows& m_windows;
    Generator m_generator;
};
