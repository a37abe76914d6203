// A store's copy started the way its store starts it: Steam through the runtime its Proton requires
// and Proton's script, Heroic through a Proton build's script. Steam's runtime and Proton's own files
// are not on this machine, so small stand-ins take their place; what runs below them is real: the
// Wine of this machine, in a prefix the real wineboot made, opening the shortcut our writer wrote,
// starting the stand-in game, whose window the helper then retitles through the same Wine.
#include "core/running/PlanLaunch.h"
#include "installs/InstallDiscovery.h"
#include "linux/LinuxFileSystem.h"
#include "support/ScopedVariable.h"
#include "support/StoreHome.h"
#include "support/SystemWine.h"
#include "support/WinePrefix.h"
#include "support/XWindows.h"
#include "wine/WineGameWindows.h"
#include "wine/WineLaunchProbes.h"
#include "wine/WineShortcutStarter.h"

#include <QStandardPaths>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The runtime's entry point without its container: it takes the words Steam gives it and runs the
// rest, as the runtime does inside its container.
constexpr char EntryPoint[] = "#!/bin/sh\n"
                              "if [ \"$1\" != --verb=waitforexitandrun ] || [ \"$2\" != -- ]; then\n"
                              "    echo \"_v2-entry-point: unexpected words: $*\" >&2\n"
                              "    exit 64\n"
                              "fi\n"
                              "shift 2\n"
                              "exec \"$@\"\n";

// A runtime whose container cannot be set up, as a broken install of it reports.
constexpr char BrokenEntryPoint[] =
    "#!/bin/sh\n"
    "echo 'pressure-vessel-wrap[7]: W: Not sharing the graphics stack' >&2\n"
    "echo 'pressure-vessel-wrap[7]: E: Failed to run bwrap: no such file' >&2\n"
    "exit 1\n";

// Proton's script as far as a start needs it: the verb, the prefix below STEAM_COMPAT_DATA_PATH,
// and Proton's Wine running the rest.
constexpr char ProtonScript[] =
    "#!/bin/sh\n"
    "case \"$1\" in waitforexitandrun) ;; *) echo \"proton: verb $1?\" >&2; exit 64;; esac\n"
    "shift\n"
    "[ -n \"$STEAM_COMPAT_DATA_PATH\" ] || { echo 'proton: no compat data' >&2; exit 64; }\n"
    "export WINEPREFIX=\"$STEAM_COMPAT_DATA_PATH/pfx\"\n"
    "exec \"$(dirname \"$0\")/files/bin/wine\" \"$@\"\n";

// A Proton build whose Wine is this machine's, below folder; its prefix is the test's real one.
// Wine finds its loader beside the program it was started as, so Proton's bin/ holds scripts that
// start this machine's Wine by its own path rather than links to it.
void protonBuild(const StoreHome& home, const fs::path& folder, const fs::path& compatData) {
    const SystemWine wine;
    const std::string wineserver = QStandardPaths::findExecutable(QStringLiteral("wineserver")).toStdString();
    home.script(folder / "files/bin/wine", "#!/bin/sh\nexec '" + wine.path.string() + "' \"$@\"\n");
    home.script(folder / "files/bin/wineserver", "#!/bin/sh\nexec '" + wineserver + "' \"$@\"\n");
    home.script(folder / "proton", ProtonScript);
    fs::create_directories(compatData);
    fs::create_symlink(WinePrefix::shared().path(), compatData / "pfx");
}

enum class Chain { SteamWithRuntime, SteamProtonAlone, HeroicProton };

void PrintTo(Chain chain, std::ostream* out) {
    *out << (chain == Chain::SteamWithRuntime   ? "Steam through its runtime and Proton's script"
             : chain == Chain::SteamProtonAlone ? "Steam through Proton's script, no runtime installed"
                                                : "Heroic through a Proton build's script");
}

class StoreLaunchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { WinePrefix::shared(); }
    void TearDown() override { WinePrefix::shared().stopWine(); }

    // The store's files for one chain, its Proton's Wine this machine's.
    void installFor(Chain chain, const std::string& entryPoint = EntryPoint) {
        if (chain == Chain::HeroicProton) {
            const fs::path heroic = home / ".config/heroic";
            const fs::path folder = home.game(home / "Games/Heroic/Jedi Knight", "jk.exe").parent_path();
            home.heroicInstalled(heroic, {{"1422648406", folder}});
            const fs::path proton = heroic / "tools/proton/GE-Proton9-1";
            protonBuild(home, proton, home / "Games/Heroic/Prefixes/jk");
            home.heroicConfig(heroic, "1422648406", home / "Games/Heroic/Prefixes/jk", proton / "proton",
                              "proton");
            return;
        }
        home.steamGame(steam);
        const fs::path proton = steam / "steamapps/common/Proton 8.0";
        protonBuild(home, proton, steam / "steamapps/compatdata/32380");
        home.toolManifest(proton, "/proton %verb%", "1628350");
        if (chain == Chain::SteamWithRuntime)
            home.steamRuntime(steam, entryPoint);
    }

    // The store's install of the game as discovery finds it.
    Install discovered() {
        LinuxFileSystem disk;
        const std::vector<Install> found = InstallDiscovery(home.folders(), disk).discover();
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? Install{} : found.front();
    }

    // Plans and starts the shortcut as a launch does. The prefix this test program made stands in for
    // the store's: the player has named neither a Wine nor a prefix of their own.
    static LaunchPlan start(const StandinGameFolder& game, const Install& install) {
        const ScopedVariable storesPrefix{"WINEPREFIX", nullptr};
        const ScopedVariable noPlayerWine{"OXBRINDLE_WINE", nullptr};
        // Generous: Wine may have to start its server first, on a loaded machine.
        WineShortcutStarter starter(std::chrono::seconds(60));
        LinuxFileSystem files;
        WineLaunchProbes probes(files);
        const LaunchPlan plan = planLaunch({install.store, game.folder(), install.program, install.runner},
                                           " -path Mods\\", probes.playersWineChoice(), probes);
        starter.start(plan);
        return plan;
    }

    StoreHome home;
    const fs::path steam = home / ".local/share/Steam";
};

class StoreChain : public StoreLaunchTest, public ::testing::WithParamInterface<Chain> {};

TEST_P(StoreChain, TheStoresChainStartsTheGameUnderRealWineAndItsWindowIsRetitled) {
    installFor(GetParam());
    const Install install = discovered();
    ASSERT_FALSE(install.runner.tools.empty()) << "the store's chain was not found";
    StandinGameFolder game(install.folder, install.program.filename().string(), OXB_STANDIN_GAME);
    game.writeShortcut(" -path Mods\\MyMod");

    const LaunchPlan plan = start(game, install);

    EXPECT_THAT(plan.command, Contains(std::string(StartProgram)));
    ASSERT_TRUE(game.waitForEvents("window", 1, std::chrono::seconds(60)))
        << "the stand-in game never started";
    ASSERT_FALSE(game.events("argument").empty());
    EXPECT_EQ(game.events("argument").back().detail, "Mods\\MyMod");
    WineGameWindows windows(OXB_WINDOWS_HELPER);
    windows.useLaunch(plan);
    std::optional<GameWindow> window;
    ASSERT_TRUE(
        XWindows::waitUntil([&] { return (window = windows.findByTitle("Jedi Knight")).has_value(); }, 15000))
        << "the helper did not find the game's window through the plan's Wine";
    windows.retitle(*window, "Jedi Knight - 4242");
    ASSERT_TRUE(game.waitForEvents("title", 1));
    EXPECT_EQ(game.events("title").front().detail, "Jedi Knight - 4242");
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreChain,
                         ::testing::Values(Chain::SteamWithRuntime, Chain::SteamProtonAlone,
                                           Chain::HeroicProton));

// A runtime that fails is named, with what it said, and the game never starts.
TEST_F(StoreLaunchTest, ABrokenRuntimeIsNamedWithItsOwnLastWords) {
    installFor(Chain::SteamWithRuntime, BrokenEntryPoint);
    const Install install = discovered();
    StandinGameFolder game(install.folder, install.program.filename().string(), OXB_STANDIN_GAME);
    game.writeShortcut(" -path Mods\\MyMod");

    try {
        start(game, install);
        FAIL() << "a runtime that failed passed for a start";
    } catch (const ShortcutStartError& failed) {
        EXPECT_THAT(failed.what(), HasSubstr("SteamLinuxRuntime_sniper"));
        EXPECT_THAT(failed.what(), HasSubstr("exit code 1"));
        EXPECT_THAT(failed.what(),
                    HasSubstr("pressure-vessel-wrap[7]: W: Not sharing the graphics stack\n"
                              "pressure-vessel-wrap[7]: E: Failed to run bwrap: no such file"));
        EXPECT_THAT(failed.what(), Not(HasSubstr("shortcut")));
    }
    EXPECT_TRUE(game.log().empty());
}

} // namespace
