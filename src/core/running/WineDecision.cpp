#include "core/running/WineDecision.h"

#include <algorithm>

namespace {

WineSource sourceOf(const Runner& runner, const PlayerWineChoice& player) {
    if (!player.wine.empty())
        return WineSource::PlayersWine;
    if (player.prefix.empty() && !runner.tools.empty())
        return WineSource::SteamTools;
    return runner.wine.empty() ? WineSource::SystemWine : WineSource::StoresWine;
}

bool isProtons(const Runner& runner) {
    return std::ranges::any_of(runner.environment,
                               [](const auto& entry) { return entry.first == "STEAM_COMPAT_DATA_PATH"; });
}

} // namespace

WineDecision decideWine(const Runner& runner, const PlayerWineChoice& player) {
    WineDecision decision;
    decision.source = sourceOf(runner, player);
    const bool playersWine = decision.source == WineSource::PlayersWine;
    if (!playersWine && !runner.wine.empty() && !runner.wineserver.empty())
        decision.environment.emplace_back("WINESERVER", runner.wineserver.string());
    for (const auto& [name, value] : runner.environment) {
        if (name == "WINEPREFIX" && !player.prefix.empty())
            continue;
        setVariable(decision.environment, name, value);
    }
    for (const auto& [name, value] : runner.launchOptions.environment) {
        if (name == "WINEPREFIX" || (playersWine && (name == "WINESERVER" || name == "WINELOADER")))
            continue;
        setVariable(decision.environment, name, value);
    }
    decision.needsProtonsPrefix = decision.source != WineSource::SteamTools && player.prefix.empty() &&
                                  !runner.prefix.empty() && isProtons(runner);
    return decision;
}
