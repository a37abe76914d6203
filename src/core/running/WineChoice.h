#pragma once

#include "core/installs/Install.h"
#include "core/running/LaunchProbes.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Which Wine runs an install's game.
enum class WineSource {
    PlayersWine, // the player's own wine command
    SteamTools,  // Steam's runtime and Proton's script, which run Proton's Wine themselves
    StoresWine,  // the wine the store runs the game with
    SystemWine,  // wine from PATH
};

// The Wine that runs an install's calls, with what is set around it.
struct ChosenWine {
    WineSource source = WineSource::SystemWine;
    // The wine program. Where Steam's tools start the game it is Proton's own, which one more
    // program beside the game runs with to reach the game's wineserver.
    std::filesystem::path wine;
    // Set over this program's environment, in order.
    std::vector<std::pair<std::string, std::string>> environment;
    // Steam's tools that run the Windows side in wine's place, their words in the order Steam runs
    // them (see Runner::tools); empty: wine itself runs.
    std::vector<std::string> tools;

    bool operator==(const ChosenWine&) const = default;
};

// The order of precedence, from weakest to strongest: what the runner's store sets, then the
// player's launch options from that store, then what the player set for this program. A
// WINEPREFIX among launch options is dropped, as every store sets its own prefix after them; with
// the player's own Wine, launch options name no wineserver or loader for it either. Steam's tools
// run only where the player chose neither a Wine nor a prefix: Proton's script would take neither.
// The system's Wine is the wine command found in PATH, or its 64-bit loader where the kernel
// refuses the 32-bit one that command would pick.
//
// Throws ShortcutStartError, saying how to mend it, when the chosen Wine or a tool is not there, or
// when Proton's prefix would be run by a bare Wine before Proton has made it: Wine would then make
// it itself, in a state Proton did not make.
ChosenWine chooseWine(const Install& install, const PlayerWineChoice& player, LaunchProbes& probes);
