#pragma once

#include "core/running/ShortcutStarter.h"

#include <chrono>

// Starts the game's shortcut as planLaunch planned it, in a session of its own, and tells why when
// Wine's start (or what runs it) fails at once, quoting what it wrote.
class WineShortcutStarter final : public ShortcutStarter {
public:
    // How long a call waits for `start` to report whether it could open the shortcut. `start` returns
    // as soon as the program is on its way: in about half a second while Wine runs, two to three
    // seconds when Wine must start first. Only a Wine that must create or update its prefix takes
    // longer, and then the start is taken as begun.
    explicit WineShortcutStarter(std::chrono::milliseconds startWait = std::chrono::milliseconds(5000));

    void start(const LaunchPlan& plan) override;

private:
    std::chrono::milliseconds m_startWait;
};
