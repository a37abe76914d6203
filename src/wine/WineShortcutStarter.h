#pragma once

#include "core/running/ShortcutStarter.h"

#include <chrono>

// Starts the game's shortcut the way Wine's own shell opens files, through `wine start`. Before
// anything starts it checks what Wine would only report in its terminal output: that Wine is there,
// and that it can run the program the shortcut names.
class WineShortcutStarter final : public ShortcutStarter {
public:
    // How long a call waits for `start` to report whether it could open the shortcut. `start` returns
    // as soon as the program is on its way: in about half a second while Wine runs, two to three
    // seconds when Wine must start first. Only a Wine that must create or update its prefix takes
    // longer, and then the start is taken as begun.
    explicit WineShortcutStarter(std::chrono::milliseconds startWait = std::chrono::milliseconds(5000));

    // Plans `wine start /d <Wine path of gameFolder> shortcutName` with gameFolder as its working
    // folder, with the runner's Wine and environment (see chooseWine), or a start through Steam's
    // tools where the runner has them, inside the wrapper of the runner's launch options and followed
    // by their arguments for the game (see shortcutCommand).
    LaunchPlan plan(const GameFolder& gameFolder, const std::string& program, const std::string& shortcutName,
                    const Runner& runner) override;
    void start(const LaunchPlan& plan) override;

private:
    std::chrono::milliseconds m_startWait;
};
