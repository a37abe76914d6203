#pragma once

#include "core/installs/Runner.h"

#include <string>
#include <utility>
#include <vector>

// What the player set for this program itself, in its environment: both win over any store.
struct PlayerWineChoice {
    std::string wine;   // OXBRINDLE_WINE: a wine command of their own
    std::string prefix; // WINEPREFIX: a prefix of their own, which then stays in the environment
};

// Which Wine runs a runner's game.
enum class WineSource {
    PlayersWine, // the player's OXBRINDLE_WINE
    SteamTools,  // Steam's runtime and Proton's script, which run Proton's Wine themselves
    StoresWine,  // the wine the store runs the game with
    SystemWine,  // wine from PATH
};

struct WineDecision {
    WineSource source = WineSource::SystemWine;
    // Set over this program's environment, in order.
    std::vector<std::pair<std::string, std::string>> environment;
    // Proton's prefix would be run by Wine bare, which would make it itself if it is not there yet,
    // in a state Proton did not make: the start must first see that Proton made it.
    bool needsProtonsPrefix = false;
};

// The order of precedence, from weakest to strongest: what the runner's store sets, then the
// player's launch options from that store, then what the player set for this program. A
// WINEPREFIX among launch options is dropped, as every store sets its own prefix after them; with
// the player's own Wine, launch options name no wineserver or loader for it either. Steam's tools
// run only where the player chose neither a Wine nor a prefix: Proton's script would take neither.
WineDecision decideWine(const Runner& runner, const PlayerWineChoice& player);
