#include "core/running/WineDecision.h"

#include <gtest/gtest.h>

namespace {

using Variables = std::vector<std::pair<std::string, std::string>>;

// Which Wine runs the game and what goes into its environment, by the order of precedence: the
// store's settings, then the player's launch options from the store, then what the player set for
// this program.
TEST(WineDecision, ThePlayersChoicesWinInOrder) {
    const Runner picked{"", "", "/games/prefix", {{"WINEPREFIX", "/games/prefix"}}, {}};
    const Runner lutris{"/lutris/wine",
                        "/lutris/wineserver",
                        "/games/prefix",
                        {{"WINEPREFIX", "/games/prefix"}, {"WINEESYNC", "1"}},
                        {}};
    Runner proton{"/proton/files/bin/wine",
                  "/proton/files/bin/wineserver",
                  "/compatdata/32380/pfx",
                  {{"WINEPREFIX", "/compatdata/32380/pfx"}, {"STEAM_COMPAT_DATA_PATH", "/compatdata/32380"}},
                  {}};
    Runner steam = proton;
    steam.tools = {
        {{"/runtime/_v2-entry-point", "--verb=waitforexitandrun", "--"}, "/runtime/toolmanifest.vdf"},
        {{"/proton/proton", "waitforexitandrun"}, "/proton/toolmanifest.vdf"}};
    Runner withOptions = steam;
    withOptions.launchOptions.environment = {{"WINEPREFIX", "/theirs"},
                                             {"STEAM_COMPAT_DATA_PATH", "/mine"},
                                             {"WINESERVER", "/player/wineserver"},
                                             {"WINEDLLOVERRIDES", "ddraw=n,b"}};
    const PlayerWineChoice nothing;
    const PlayerWineChoice ownWine{"/opt/wine/bin/wine", ""};
    const PlayerWineChoice ownPrefix{"", "/home/me/.wine"};
    const Variables steamVariables{{"WINESERVER", "/proton/files/bin/wineserver"},
                                   {"WINEPREFIX", "/compatdata/32380/pfx"},
                                   {"STEAM_COMPAT_DATA_PATH", "/compatdata/32380"}};

    struct Case {
        const char* what;
        Runner runner;
        PlayerWineChoice player;
        WineSource source;
        Variables environment;
        bool needsProtonsPrefix;
    };
    const std::vector<Case> cases{
        {"nothing known: the system's Wine", Runner{}, nothing, WineSource::SystemWine, {}, false},
        {"a folder in a prefix", picked, nothing, WineSource::SystemWine, picked.environment, false},
        {"the player's prefix over the folder's", picked, ownPrefix, WineSource::SystemWine, {}, false},
        {"a store's Wine with its server",
         lutris,
         nothing,
         WineSource::StoresWine,
         {{"WINESERVER", "/lutris/wineserver"}, {"WINEPREFIX", "/games/prefix"}, {"WINEESYNC", "1"}},
         false},
        {"the player's Wine over the store's", lutris, ownWine, WineSource::PlayersWine, lutris.environment,
         false},
        {"Steam's tools", steam, nothing, WineSource::SteamTools, steamVariables, false},
        {"Proton without its tools runs bare on a prefix it must have made", proton, nothing,
         WineSource::StoresWine, steamVariables, true},
        {"the player's Wine in Proton's prefix", steam, ownWine, WineSource::PlayersWine, proton.environment,
         true},
        {"the player's prefix: no tools, no Proton prefix",
         steam,
         ownPrefix,
         WineSource::StoresWine,
         {{"WINESERVER", "/proton/files/bin/wineserver"}, {"STEAM_COMPAT_DATA_PATH", "/compatdata/32380"}},
         false},
        {"launch options over the store's variables, never its prefix",
         withOptions,
         nothing,
         WineSource::SteamTools,
         {{"WINESERVER", "/player/wineserver"},
          {"WINEPREFIX", "/compatdata/32380/pfx"},
          {"STEAM_COMPAT_DATA_PATH", "/mine"},
          {"WINEDLLOVERRIDES", "ddraw=n,b"}},
         false},
        {"launch options name no server for the player's Wine",
         withOptions,
         ownWine,
         WineSource::PlayersWine,
         {{"WINEPREFIX", "/compatdata/32380/pfx"},
          {"STEAM_COMPAT_DATA_PATH", "/mine"},
          {"WINEDLLOVERRIDES", "ddraw=n,b"}},
         true},
    };
    for (const Case& each : cases) {
        const WineDecision decision = decideWine(each.runner, each.player);
        EXPECT_EQ(decision.source, each.source) << each.what;
        EXPECT_EQ(decision.environment, each.environment) << each.what;
        EXPECT_EQ(decision.needsProtonsPrefix, each.needsProtonsPrefix) << each.what;
    }
}

} // namespace
