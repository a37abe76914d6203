#pragma once

#include "core/installs/Install.h"
#include "core/running/LaunchPlan.h"
#include "core/running/LaunchProbes.h"

#include <string>

// Wine's start command by its full Windows path. A prefix made by Wine 8.0 has it in system32 only:
// the older C:\windows\command path fails there with c0000135.
inline constexpr char StartProgram[] = "C:\\windows\\system32\\start.exe";

// The one plan of a start of the game: from the install (its folder; its program, found in the
// folder where the install does not carry it; its store and runner), the shortcut's arguments, the
// player's own Wine choice and what probes answer, to the shortcut to write and the command that
// opens it. The launch runs it and --diagnose prints it.
//
// The command is `wine start /d <folder> jk.lnk`, or the same after Steam's tools (see chooseWine),
// inside the wrapper of the runner's launch options and followed by their arguments for the game.
//
// Throws std::invalid_argument without a game folder, where every path would be relative to wherever
// the program runs, and ShortcutStartError, saying how to mend it, for what every start would fail
// on: no folder, no game program, a folder Wine cannot name, no Wine to start it with, a program
// that Wine cannot run.
LaunchPlan planLaunch(const Install& install, const std::string& shortcutArguments,
                      const PlayerWineChoice& player, LaunchProbes& probes);
