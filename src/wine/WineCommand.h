#pragma once

#include "core/installs/Runner.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// How a Wine call for one install runs: which wine program, and what goes into its environment on
// top of this program's own.
struct WineCommand {
    std::filesystem::path wine;
    std::vector<std::pair<std::string, std::string>> environment;
};

// What of this program's environment decides the choice. The player's own settings win over an
// install's runner: OXBRINDLE_WINE over its Wine, WINEPREFIX over its prefix.
struct WineEnvironment {
    std::string oxbrindleWine;
    std::string winePrefix;
    std::string path;
    // Whether the kernel runs 32-bit Linux programs; see Wine32BitSupport.
    bool kernelRuns32Bit = true;

    static WineEnvironment current();
};

struct WineChoice {
    std::optional<WineCommand> command;
    // Why there is none, for the player, with a hint on how to mend it.
    std::string missing;
};

// The Wine that runs a runner's calls. The system's Wine is the wine command found in PATH; where
// the kernel refuses 32-bit programs, that command's 64-bit loader (wine64) is taken instead: a
// wine command that prefers a 32-bit loader it cannot start would fail even 64-bit programs.
WineChoice chooseWine(const Runner& runner, const WineEnvironment& environment);
