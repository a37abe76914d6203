#pragma once

#include "core/installs/Runner.h"
#include "core/running/WineDecision.h"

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
    // Steam's tools that run the Windows side in wine's place, their words in the order Steam runs
    // them (see Runner::tools); empty: wine itself runs.
    std::vector<std::string> tools;
    // The player's launch options from the store: a command that runs the whole start as its last
    // words, and arguments for the game.
    std::vector<std::string> wrapper;
    std::vector<std::string> gameArguments;
};

// What of this program's environment decides the choice. The player's own settings win over an
// install's runner: OXBRINDLE_WINE over its Wine, WINEPREFIX over its prefix (see decideWine).
struct WineEnvironment {
    PlayerWineChoice player;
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

// The Wine that runs a runner's calls, as decideWine orders the choices, once the files it names are
// found to be there. The system's Wine is the wine command found in PATH; where the kernel refuses
// 32-bit programs, that command's 64-bit loader (wine64) is taken instead: a wine command that
// prefers a 32-bit loader it cannot start would fail even 64-bit programs.
WineChoice chooseWine(const Runner& runner, const WineEnvironment& environment);

// Wine's start command by its full Windows path. A prefix made by Wine 8.0 has it in system32 only:
// the older C:\windows\command path fails there with c0000135.
inline constexpr char StartProgram[] = "C:\\windows\\system32\\start.exe";

// The command that opens a shortcut in a folder Wine names windowsFolder, so that what it points at
// starts there: `wine start /d <folder> <shortcut>`, or after Steam's tools, which hand their
// arguments to Proton's steam.exe helper. That helper waits only for a program named by a first word
// ending in .exe, and hands anything else to the file-type association without waiting, so start is
// named by its full Windows path (StartProgram): the exit code of start, which says whether the
// shortcut could be opened, then comes back through Proton's script.
std::vector<std::string> shortcutCommand(const WineCommand& command, const std::string& windowsFolder,
                                         const std::string& shortcutName);

// Who runs first in shortcutCommand, named for the player when the start fails, followed by a
// comma: the launch options' command or the outermost of Steam's tools. Empty where Wine's start
// runs first.
std::string shortcutCommandRunsThrough(const WineCommand& command);

// The words that run one more Windows program beside the game, in its prefix and with its
// wineserver: the Wine itself, also where Steam's tools start the game. Their runtime runs what it
// starts in a container whose /usr is the runtime's own, where a program installed under this
// system's /usr is not to be found; Proton's Wine outside the container reaches the same wineserver
// through the prefix's socket under /tmp, which the container shares.
std::vector<std::string> programRunner(const WineCommand& command);
