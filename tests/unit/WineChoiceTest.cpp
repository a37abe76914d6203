#include "core/running/WineChoice.h"

#include "core/running/ShortcutStarter.h"
#include "fakes/FakeLaunchProbes.h"
#include "linux/LinuxFileSystem.h"

#include <gtest/gtest.h>

namespace {

using Variables = std::vector<std::pair<std::string, std::string>>;

// Which Wine runs the game and what goes into its environment, by the order of precedence: the
// store's settings, then the player's launch options from the store, then what the player set for
// this program. None of the runners' files is on the disk: a Proton prefix Proton has not made stops
// a bare Wine from making it.
TEST(WineChoiceTest, ThePlayersChoicesWinInOrder) {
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
        bool refusedForProtonsPrefix;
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
    LinuxFileSystem files;
    FakeLaunchProbes probes(files);
    FakeLaunchProbes protonMadeItsPrefix(files);
    protonMadeItsPrefix.kinds["/compatdata/32380/pfx/system.reg"] = EntryKind::File;
    for (const Case& each : cases) {
        const Install install{Store::Steam, "/games/jk", "", each.runner};
        try {
            const ChosenWine chosen = chooseWine(install, each.player, probes);
            EXPECT_FALSE(each.refusedForProtonsPrefix) << each.what;
            EXPECT_EQ(chooseWine(install, each.player, protonMadeItsPrefix), chosen) << each.what;
            EXPECT_EQ(chosen.source, each.source) << each.what;
            EXPECT_EQ(chosen.environment, each.environment) << each.what;
            EXPECT_EQ(chosen.wine,
                      each.source == WineSource::PlayersWine || each.source == WineSource::SystemWine
                          ? "/usr/bin/wine"
                          : each.runner.wine)
                << each.what;
            EXPECT_EQ(chosen.tools.empty(), each.source != WineSource::SteamTools) << each.what;
        } catch (const ShortcutStartError& refused) {
            EXPECT_TRUE(each.refusedForProtonsPrefix) << each.what << ": " << refused.what();
            EXPECT_NE(std::string(refused.what()).find("Steam has not set up the game's Proton prefix"),
                      std::string::npos)
                << each.what;
            const ChosenWine chosen = chooseWine(install, each.player, protonMadeItsPrefix);
            EXPECT_EQ(chosen.source, each.source) << each.what;
            EXPECT_EQ(chosen.environment, each.environment) << each.what;
        }
    }
}

// What is chosen must be there: the tools Steam runs the game through, the store's Wine, the
// system's. Each refusal says what is missing and how to mend it.
TEST(WineChoiceTest, RefusesAWineOrToolThatIsNotThere) {
    LinuxFileSystem files;
    Runner lutris{
        "/lutris/wine", "/lutris/wineserver", "/games/prefix", {{"WINEPREFIX", "/games/prefix"}}, {}};
    Runner steam = lutris;
    steam.tools = {{{"/proton/proton", "waitforexitandrun"}, "/proton/toolmanifest.vdf"}};
    struct Case {
        const char* what;
        Runner runner;
        PlayerWineChoice player;
        std::string gone;
        std::string said;
    };
    const std::vector<Case> cases{
        {"Proton's script", steam, {}, "/proton/proton", "/proton/proton, which Steam runs the game through"},
        {"the store's Wine", lutris, {}, "/lutris/wine", "the Wine this install runs with, /lutris/wine"},
        {"the system's Wine", Runner{}, {}, "wine", "Wine is not installed"},
        {"the player's Wine",
         lutris,
         {"/opt/mine/wine", ""},
         "wine",
         "the Wine named in OXBRINDLE_WINE, "
         "\"/opt/mine/wine\""},
    };
    for (const Case& each : cases) {
        FakeLaunchProbes probes(files);
        probes.notExecutable.insert(each.gone);
        if (each.gone == "wine")
            probes.wine.path.reset();
        try {
            chooseWine({Store::Lutris, "/games/jk", "", each.runner}, each.player, probes);
            ADD_FAILURE() << each.what << " was taken";
        } catch (const ShortcutStartError& refused) {
            EXPECT_NE(std::string(refused.what()).find(each.said), std::string::npos) << refused.what();
        }
    }
}

// Debian's wine command picks a 32-bit loader where wine32 is installed; on a kernel that refuses
// 32-bit programs the system's 64-bit loader runs instead, and Wine is told so. The player's own
// Wine is theirs to choose.
TEST(WineChoiceTest, TheSystemsWineRunsWithTheLoaderTheKernelCanStart) {
    LinuxFileSystem files;
    FakeLaunchProbes probes(files);
    probes.wine.loader = "/usr/lib/wine/wine64";
    const ChosenWine system = chooseWine({}, {}, probes);
    EXPECT_EQ(system.wine, "/usr/lib/wine/wine64");
    EXPECT_EQ(system.environment, (Variables{{"WINELOADER", "/usr/lib/wine/wine64"}}));
    const ChosenWine players = chooseWine({}, {"/opt/wine/bin/wine", ""}, probes);
    EXPECT_EQ(players.wine, "/usr/bin/wine");
    EXPECT_EQ(players.environment, Variables{});
}

} // namespace
