#include "core/running/WineChoice.h"

#include "core/running/ShortcutStarter.h"
#include "core/running/WineProblems.h"

namespace {

WineSource sourceOf(const Runner& runner, const PlayerWineChoice& player) {
    if (!player.wine.empty())
        return WineSource::PlayersWine;
    if (player.prefix.empty() && !runner.tools.empty())
        return WineSource::SteamTools;
    return runner.wine.empty() ? WineSource::SystemWine : WineSource::StoresWine;
}

std::vector<std::pair<std::string, std::string>>
environmentOf(const Runner& runner, const PlayerWineChoice& player, WineSource source) {
    std::vector<std::pair<std::string, std::string>> environment;
    const bool playersWine = source == WineSource::PlayersWine;
    if (!playersWine && !runner.wine.empty() && !runner.wineserver.empty())
        environment.emplace_back("WINESERVER", runner.wineserver.string());
    for (const auto& [name, value] : runner.environment) {
        if (name == "WINEPREFIX" && !player.prefix.empty())
            continue;
        setVariable(environment, name, value);
    }
    for (const auto& [name, value] : runner.launchOptions.environment) {
        if (name == "WINEPREFIX" || (playersWine && (name == "WINESERVER" || name == "WINELOADER")))
            continue;
        setVariable(environment, name, value);
    }
    return environment;
}

std::vector<std::string> toolWords(const Runner& runner, LaunchProbes& probes) {
    std::vector<std::string> words;
    for (const CompatTool& tool : runner.tools) {
        if (tool.command.empty())
            continue;
        if (!probes.isExecutable(tool.command.front()))
            throw ShortcutStartError(missingSteamTool(tool.command.front()));
        words.insert(words.end(), tool.command.begin(), tool.command.end());
    }
    return words;
}

// Proton makes its prefix the first time its launcher starts the game, with its own fonts, DLLs
// and settings; Wine writes system.reg into every prefix it sets up. A Proton prefix is one the
// runner hands to Proton as its compatibility data.
void requireProtonsPrefix(const Install& install, const PlayerWineChoice& player, WineSource source,
                          LaunchProbes& probes) {
    const Runner& runner = install.runner;
    if (source == WineSource::SteamTools || !player.prefix.empty() || runner.prefix.empty() ||
        runner.protonData().empty())
        return;
    if (probes.kindAt((runner.prefix / "system.reg").string()) != EntryKind::File)
        throw ShortcutStartError(protonPrefixMissing(install.store, runner.prefix));
}

} // namespace

ChosenWine chooseWine(const Install& install, const PlayerWineChoice& player, LaunchProbes& probes) {
    const Runner& runner = install.runner;
    ChosenWine chosen;
    chosen.source = sourceOf(runner, player);
    if (chosen.source == WineSource::SteamTools)
        chosen.tools = toolWords(runner, probes);
    requireProtonsPrefix(install, player, chosen.source, probes);
    if (chosen.source == WineSource::PlayersWine || chosen.source == WineSource::SystemWine) {
        const WineLookup lookup = probes.lookUpWine(player.wine);
        if (!lookup.path)
            throw ShortcutStartError(missingWine(lookup));
        chosen.wine = *lookup.path;
        // Wine learns where its loader is, as Debian's wine script would tell it; a loader the
        // player names in launch options still wins.
        if (chosen.source == WineSource::SystemWine && lookup.loader) {
            chosen.wine = *lookup.loader;
            chosen.environment.emplace_back("WINELOADER", lookup.loader->string());
        }
    } else if (probes.isExecutable(runner.wine.string())) {
        chosen.wine = runner.wine;
    } else {
        throw ShortcutStartError(missingStoresWine(runner.wine));
    }
    for (const auto& [name, value] : environmentOf(runner, player, chosen.source))
        setVariable(chosen.environment, name, value);
    return chosen;
}
