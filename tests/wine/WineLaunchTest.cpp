// Opening the shortcut through Wine and finding and retitling the game window inside Wine, against
// the stand-in game in a Wine prefix of this test program's own.
#include "core/running/PlanLaunch.h"
#include "core/running/WineProblems.h"
#include "core/shortcut/WinePath.h"
#include "support/SystemWine.h"
#include "support/WinePrefix.h"
#include "support/XWindows.h"
#include "wine/WineGameWindows.h"
#include "wine/WineInstallation.h"
#include "wine/WineLaunchProbes.h"
#include "wine/WineShortcutStarter.h"

#include <QThread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// Plans a start from the game folder, with no store's runner, as a launch does.
LaunchPlan planIn(const StandinGameFolder& game) {
    LinuxFileSystem files;
    WineLaunchProbes probes(files);
    return planLaunch({Store::PickedByHand, game.folder(), {}, {}}, " -path Mods\\",
                      probes.playersWineChoice(), probes);
}

// Opens the game's shortcut as a launch does; the plan is what the window lookup then joins.
LaunchPlan openShortcut(const StandinGameFolder& game) {
    WineShortcutStarter starter;
    LaunchPlan plan = planIn(game);
    starter.start(plan);
    return plan;
}

std::vector<std::string> details(const std::vector<StandinEvent>& events) {
    std::vector<std::string> found;
    for (const StandinEvent& event : events)
        found.push_back(event.detail);
    return found;
}

// Children of this process that ended and were never waited for.
int zombieChildren() {
    int zombies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
            continue;
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        char state = 0;
        pid_t parent = 0;
        fields >> state >> parent;
        zombies += parent == ::getpid() && state == 'Z';
    }
    return zombies;
}

// Asks again and again, the way the launcher's timer does, until the window is there.
std::optional<GameWindow> findWindow(WineGameWindows& windows, const std::string& title,
                                     int timeoutMs = 15000) {
    std::optional<GameWindow> window;
    XWindows::waitUntil([&] { return (window = windows.findByTitle(title)).has_value(); }, timeoutMs);
    return window;
}

class WineLaunchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { WinePrefix::shared(); }
    void TearDown() override { WinePrefix::shared().stopWine(); }
};

struct LaunchCase {
    std::string folder;
    std::string arguments;
    std::vector<std::string> argv;
};

void PrintTo(const LaunchCase& launch, std::ostream* out) {
    *out << '"' << launch.folder << "\" with \"" << launch.arguments << '"';
}

class WineShortcutLaunch : public WineLaunchTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(WineShortcutLaunch, StartsTheTargetWithTheShortcutArgumentsInTheGameFolder) {
    StandinGameFolder game(GetParam().folder);
    game.writeShortcut(GetParam().arguments);

    openShortcut(game);

    ASSERT_TRUE(game.waitForEvents("window", 1)) << "the stand-in game never opened its window";
    EXPECT_THAT(details(game.events("argument")), ElementsAreArray(GetParam().argv));
    std::string folder = WinePath::fromUnix(game.folder());
    folder.pop_back(); // Windows gives the working folder without the final backslash
    EXPECT_EQ(details(game.events("folder")), std::vector<std::string>{folder});
    EXPECT_TRUE(XWindows::waitUntil([] { return zombieChildren() == 0; }, 5000)) << "`start` was not reaped";
}

INSTANTIATE_TEST_SUITE_P(Folders, WineShortcutLaunch,
                         ::testing::Values(LaunchCase{"JK",
                                                      " -windowgui -path Mods\\MyMod",
                                                      {"-windowgui", "-path", "Mods\\MyMod"}},
                                           // Blanks and letters beyond ASCII in the folder; a mod name with a
                                           // blank reaches the game unquoted, as two arguments.
                                           LaunchCase{"Jeux vidéo/Jedi Knight ÄÖ",
                                                      " -devmode -verbose 2 -windowgui -path Mods\\My Mod",
                                                      {"-devmode", "-verbose", "2", "-windowgui", "-path",
                                                       "Mods\\My", "Mod"}},
                                           LaunchCase{"JK", " -path Mods\\", {"-path", "Mods\\"}}));

TEST_F(WineLaunchTest, ARetitledGameWindowFreesTheTitleForASecondCopy) {
    StandinGameFolder game;
    game.writeShortcut(" -windowgui -path Mods\\MyMod");
    WineGameWindows windows(OXB_WINDOWS_HELPER);

    windows.useLaunch(openShortcut(game));
    const std::optional<GameWindow> window = findWindow(windows, "Jedi Knight");
    ASSERT_TRUE(window);

    // While the title is taken, a second copy leaves at once.
    openShortcut(game);
    ASSERT_TRUE(game.waitForEvents("already running", 1));

    windows.retitle(*window, "Jedi Knight - 1234");
    ASSERT_TRUE(game.waitForEvents("title", 1));
    EXPECT_EQ(game.events("title").front().detail, "Jedi Knight - 1234");
    EXPECT_EQ(windows.findByTitle("Jedi Knight"), std::nullopt);
    EXPECT_EQ(windows.findByTitle("Jedi Knight - 1234"), window);

    openShortcut(game);
    ASSERT_TRUE(game.waitForEvents("window", 2)) << "a second copy did not start once the title was free";
    EXPECT_EQ(game.events("already running").size(), 1u);
}

TEST_F(WineLaunchTest, TheHelperIsStartedAgainAfterWineEnded) {
    StandinGameFolder game;
    game.writeShortcut(" -path Mods\\");
    WineGameWindows windows(OXB_WINDOWS_HELPER);
    windows.useLaunch(openShortcut(game));
    ASSERT_TRUE(findWindow(windows, "Jedi Knight"));

    WinePrefix::shared().stopWine();
    EXPECT_EQ(windows.findByTitle("Jedi Knight"), std::nullopt);
    openShortcut(game);
    EXPECT_TRUE(findWindow(windows, "Jedi Knight"));
}

TEST_F(WineLaunchTest, A32BitGameRunsWhereWineRuns32BitPrograms) {
    const SystemWine wine;
    if (wine.finding != Wine32Bit::Runs)
        GTEST_SKIP() << "this machine's Wine cannot run 32-bit programs: " << wine.reason();
    StandinGameFolder game("JK", OXB_STANDIN_GAME32);
    game.writeShortcut(" -path Mods\\");

    openShortcut(game);

    EXPECT_TRUE(game.waitForEvents("window", 1));
}

TEST_F(WineLaunchTest, A32BitGameIsRefusedWithTheReasonWhereWineCannotRunIt) {
    const SystemWine wine;
    if (wine.finding == Wine32Bit::Runs)
        GTEST_SKIP() << "this machine's Wine runs 32-bit programs";
    StandinGameFolder game("JK", OXB_STANDIN_GAME32);
    game.writeShortcut(" -path Mods\\");
    try {
        openShortcut(game);
        FAIL() << "a 32-bit game was opened on a Wine that cannot run it";
    } catch (const ShortcutStartError& error) {
        EXPECT_EQ(error.what(), cannotRun32Bit(wine.finding, "jk.exe", wine.path));
    }
    QThread::msleep(1500);
    EXPECT_TRUE(game.log().empty()) << "the game was started all the same";
}

TEST_F(WineLaunchTest, AShortcutWineCannotOpenIsAnError) {
    StandinGameFolder game; // no jk.lnk written
    // Waits for `start` however long a loaded machine makes it take to answer.
    WineShortcutStarter starter(std::chrono::seconds(60));
    try {
        starter.start(planIn(game));
        FAIL() << "no error for a missing shortcut";
    } catch (const ShortcutStartError& error) {
        EXPECT_THAT(error.what(), HasSubstr("could not open \"jk.lnk\""));
    }
}

class MissingWine : public WineLaunchTest,
                    public ::testing::WithParamInterface<std::pair<const char*, const char*>> {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        m_path = path ? path : "";
        ::setenv(PlayersWineVariable, GetParam().first, 1);
        ::setenv("PATH", GetParam().second, 1);
    }
    void TearDown() override {
        ::unsetenv(PlayersWineVariable);
        ::setenv("PATH", m_path.c_str(), 1);
    }

private:
    std::string m_path;
};

TEST_P(MissingWine, NothingStartsAndTheErrorSaysWhatToDo) {
    StandinGameFolder game;
    game.writeShortcut(" -path Mods\\");
    const bool named = *GetParam().first != '\0';
    try {
        openShortcut(game);
        FAIL() << "opened without Wine";
    } catch (const ShortcutStartError& error) {
        EXPECT_THAT(error.what(), HasSubstr(named ? GetParam().first : "apt-get install wine"));
        EXPECT_THAT(error.what(), HasSubstr(PlayersWineVariable));
    }
    WineGameWindows windows(OXB_WINDOWS_HELPER);
    EXPECT_EQ(windows.findByTitle("Jedi Knight"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Wine, MissingWine,
                         ::testing::Values(std::pair{"/nonexistent/wine", "/usr/bin:/bin"},
                                           std::pair{"", "/nonexistent"}));

} // namespace
