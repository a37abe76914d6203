// The whole launch as a player does it: the program's own "Launch" button, with the real file system,
// shortcut writer, Wine, window helper, tray icon and X keyboard, against the stand-in game in a Wine
// prefix of this test program's own. The checks read what the stand-in logged and what is on disk,
// so a launch that did nothing cannot pass them.
#include "core/running/WineProblems.h"
#include "lnk/LnkShortcutFiles.h"
#include "qt/QtTrayIcon.h"
#include "support/RealIpHotkey.h"
#include "support/SystemWine.h"
#include "support/TheMainWindow.h"
#include "support/Widgets.h"
#include "support/WinePrefix.h"
#include "support/XWindows.h"
#include "support/ZDrive.h"
#include "ui/AppController.h"
#include "ui/ChoiceList.h"
#include "ui/MainWindow.h"
#include "ui/SettingsWindow.h"
#include "wine/WineGameWindows.h"
#include "wine/WineInstallation.h"
#include "wine/WineLaunchProbes.h"
#include "wine/WineShortcutStarter.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iostream>
#include <set>

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

namespace {

// Unlike StandinGameFolder::waitForEvents, lets the program's timers run meanwhile.
bool waitForLogged(const StandinGameFolder& game, const std::string& event, std::size_t count,
                   int timeoutMs = 20000) {
    return QTest::qWaitFor([&] { return game.events(event).size() >= count; }, timeoutMs);
}

void writeFile(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << path.filename().string();
}

std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The characters the stand-in received, in order.
std::string typedInto(const StandinGameFolder& game) {
    std::string text;
    for (const StandinEvent& event : game.events("char"))
        text += static_cast<char>(std::stoi(event.detail));
    return text;
}

class LaunchEndToEndTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { WinePrefix::shared(); }
    void TearDown() override { WinePrefix::shared().stopWine(); }

    void startWithGameFolder(const StandinGameFolder& game) {
        fake.settingsStorage.set("JKPath", QString::fromStdString(game.folder()));
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    static void clickItem(ChoiceList& list, const std::string& name) {
        for (int index = 0; index < list.count(); ++index)
            if (list.itemName(index) == name)
                return QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                                         list.visualRect(list.model()->index(index, 0)).center());
        FAIL() << "no item " << name;
    }

    void pressLaunch() { QTest::mouseClick(&child<QPushButton>(form, "launchButton"), Qt::LeftButton); }

    QString mainWindow() const { return QString::number(form.winId()); }

    // Gone from the screen and from the window manager's list: hidden, not minimised.
    bool mainWindowHidden() const {
        return QTest::qWaitFor(
            [&] { return !XWindows::viewable(mainWindow()) && !XWindows::managed(mainWindow()); }, 5000);
    }

    // As a double click on the docked icon does.
    void bringBackThroughTheTray() {
        const auto icons = tray.findChildren<QSystemTrayIcon*>();
        ASSERT_EQ(icons.size(), 1);
        Q_EMIT icons.front()->activated(QSystemTrayIcon::DoubleClick);
        ASSERT_TRUE(QTest::qWaitFor([&] { return XWindows::viewable(mainWindow()); }, 5000));
    }

    // The Wine launch and the tray, on top of the hotkey's pieces.
    RealPieces wineLaunch() {
        RealPieces pieces = real.pieces();
        pieces.tray = &tray;
        pieces.shortcuts = &shortcuts;
        pieces.launchProbes = &probes;
        pieces.starter = &starter;
        pieces.windows = &windows;
        return pieces;
    }

    FakePlatform fake;
    RealIpHotkey real;
    LocalHttpServer& server = real.server;
    QtTrayIcon tray;
    LnkShortcutFiles shortcuts;
    WineLaunchProbes probes{fake.files};
    WineShortcutStarter starter;
    WineGameWindows windows{OXB_WINDOWS_HELPER};
    Platform platform = mixedPlatform(fake, wineLaunch());
    AppController app{platform};
    MainWindow& form = theMainWindow();
};

struct LaunchCase {
    const char* what;
    bool check1;
    bool check3;
    std::string folder;
    std::string mod;
    std::string tail; // the game's command line after its quoted name and the blank that follows it
};

void PrintTo(const LaunchCase& launch, std::ostream* out) {
    *out << launch.what;
}

class LaunchWithOptions : public LaunchEndToEndTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchWithOptions, StartsTheGameWithTheModAndPacksThenRetitlesItSoASecondCopyCanStart) {
    const LaunchCase& row = GetParam();
    StandinGameFolder game(row.folder);
    const fs::path root = game.folder();
    fs::create_directories(root / "Mods" / row.mod);
    fs::create_directories(root / "Mods/Other");
    writeFile(root / "Cogs/PackA/a.cog");
    writeFile(root / "Cogs/PackB/b.cog");
    writeFile(root / "Cogs/PackB/b2.cog");
    writeFile(root / "Cogs/Unticked/u.cog");
    writeFile(root / "Cogs/Unticked/old.cog");
    writeFile(root / "Resource/Cog/old.cog"); // left by a launch with Unticked ticked
    ASSERT_NO_FATAL_FAILURE(startWithGameFolder(game));
    clickItem(child<ChoiceList>(form, "modList"), row.mod);
    clickItem(child<ChoiceList>(form, "cogPackList"), "PackA");
    clickItem(child<ChoiceList>(form, "cogPackList"), "PackB");
    child<QCheckBox>(app.settingsWindow(), "windowGuiBox").setChecked(row.check1);
    child<QCheckBox>(app.settingsWindow(), "textLogBox").setChecked(row.check3);

    QElapsedTimer clock;
    clock.start();
    pressLaunch();
    const qint64 launchReturned = clock.elapsed();

    for (const auto& box : fake.boxes.shown)
        ADD_FAILURE() << "message box: " << box.text.toStdString();
    ASSERT_TRUE(waitForLogged(game, "window", 1)) << "the stand-in game never opened its window";
    const std::string first = game.events("window").front().process;
    const std::vector<StandinEvent> commandLine = game.events("commandline", first);
    ASSERT_EQ(commandLine.size(), 1u);
    // Windows' shell, and Wine's, put the quoted program and one blank before the shortcut's arguments.
    EXPECT_EQ(commandLine.front().detail, '"' + zDrivePathOf(game.folder() + "jk.exe") + "\" " + row.tail);
    std::string folder = zDrivePathOf(game.folder());
    folder.pop_back(); // Windows gives a working folder without the final backslash
    ASSERT_EQ(game.events("folder", first).size(), 1u);
    EXPECT_EQ(game.events("folder", first).front().detail, folder);
    EXPECT_EQ(filesIn(root / "Resource/Cog"), (std::set<std::string>{"a.cog", "b.cog", "b2.cog"}));
    EXPECT_TRUE(mainWindowHidden());

    ASSERT_TRUE(waitForLogged(game, "title", 1)) << "the game window was never retitled";
    std::cout << "[ measured ] game window retitled " << clock.elapsed() << " ms after Launch was pressed, "
              << clock.elapsed() - launchReturned << " ms after the launch handed the game to Wine\n";
    const StandinEvent title = game.events("title").front();
    EXPECT_EQ(title.process, first);
    EXPECT_THAT(title.detail, MatchesRegex("Jedi Knight - [0-9]+"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !app.launcher().findChild<QTimer*>(QStringLiteral("retitleTimer"))->isActive(); },
        2000));

    // The player comes back for a second copy of the game, which now finds the title free.
    ASSERT_NO_FATAL_FAILURE(bringBackThroughTheTray());
    pressLaunch();
    ASSERT_TRUE(waitForLogged(game, "window", 2)) << "a second copy of the game did not start";
    EXPECT_TRUE(game.events("already running").empty());
    const std::string second = game.events("window")[1].process;
    EXPECT_NE(second, first);
    EXPECT_EQ(game.events("commandline", second).front().detail, commandLine.front().detail);
    ASSERT_TRUE(waitForLogged(game, "title", 2)) << "the second game window was never retitled";
    EXPECT_EQ(game.events("title")[1].process, second);
    EXPECT_THAT(game.events("title")[1].detail, MatchesRegex("Jedi Knight - [0-9]+"));
}

INSTANTIATE_TEST_SUITE_P(
    Options, LaunchWithOptions,
    ::testing::Values(LaunchCase{"windowgui", true, false, "JK", "MyMod", " -windowgui -path Mods\\MyMod"},
                      LaunchCase{"text log, a folder with blanks and letters beyond ASCII", false, true,
                                 "Jeux vidéo/Jedi Knight ÄÖ", "Épée mod",
                                 " -devmode -verbose 2 -windowgui -path Mods\\Épée mod"},
                      LaunchCase{"neither", false, false, "JK", "MyMod", " -path Mods\\MyMod"}));

TEST_F(LaunchEndToEndTest, A32BitGameStartsWhereWineRuns32BitPrograms) {
    if (std::string(OXB_STANDIN_GAME32).empty())
        GTEST_SKIP() << "no i686 mingw-w64 compiler built the 32-bit stand-in";
    const SystemWine wine;
    if (wine.finding != Wine32Bit::Runs)
        GTEST_SKIP() << "this machine's Wine cannot run 32-bit programs: " << wine.reason();
    StandinGameFolder game("JK", OXB_STANDIN_GAME32);
    fs::create_directories(fs::path(game.folder()) / "Mods/MyMod");
    ASSERT_NO_FATAL_FAILURE(startWithGameFolder(game));
    clickItem(child<ChoiceList>(form, "modList"), "MyMod");

    pressLaunch();

    EXPECT_TRUE(waitForLogged(game, "window", 1))
        << "this Wine runs 32-bit programs, yet the game did not start";
    EXPECT_TRUE(fake.boxes.shown.empty());
}

TEST_F(LaunchEndToEndTest, A32BitGameOnAWineThatCannotRunItIsExplainedAndTheWindowStays) {
    if (std::string(OXB_STANDIN_GAME32).empty())
        GTEST_SKIP() << "no i686 mingw-w64 compiler built the 32-bit stand-in";
    const SystemWine wine;
    if (wine.finding == Wine32Bit::Runs)
        GTEST_SKIP() << "this machine's Wine runs 32-bit programs";
    StandinGameFolder game("JK", OXB_STANDIN_GAME32);
    fs::create_directories(fs::path(game.folder()) / "Mods/MyMod");
    ASSERT_NO_FATAL_FAILURE(startWithGameFolder(game));
    clickItem(child<ChoiceList>(form, "modList"), "MyMod");

    pressLaunch();

    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(fake.boxes.shown[0].title, "Oxbrindle");
    EXPECT_EQ(fake.boxes.shown[0].text.toStdString(), cannotRun32Bit(wine.finding, "jk.exe", wine.path));
    EXPECT_TRUE(XWindows::viewable(mainWindow()));
    EXPECT_EQ(XWindows::wmState(mainWindow()), "Normal");
    EXPECT_FALSE(app.launcher().findChild<QTimer*>(QStringLiteral("retitleTimer"))->isActive());
    QTest::qWait(1500);
    EXPECT_TRUE(game.log().empty()) << "the game was started all the same";
}

TEST_F(LaunchEndToEndTest, F2TypesTheAddressIntoTheGameThatHasTheFocus) {
    server.reply("203.0.113.7\n");
    StandinGameFolder game;
    ASSERT_NO_FATAL_FAILURE(startWithGameFolder(game));
    child<QCheckBox>(app.settingsWindow(), "ipHotkeyBox").setChecked(true);
    pressLaunch();
    ASSERT_TRUE(waitForLogged(game, "title", 1)) << "the game never came up";

    // The game logs its title before the window manager has mapped the window: on a loaded machine
    // the window shows up a moment later.
    QString gameWindow;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            gameWindow = RunningProgram::tool(QStringLiteral("xdotool"),
                                              {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                               QStringLiteral("--name"), QStringLiteral("^Jedi Knight - ")})
                             .section(QLatin1Char('\n'), 0, 0);
            return !gameWindow.isEmpty();
        },
        5000))
        << "no X window for the game";
    RunningProgram::tool(QStringLiteral("xdotool"),
                         {QStringLiteral("windowactivate"), QStringLiteral("--sync"), gameWindow});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return RunningProgram::tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")})
                       .trimmed() == gameWindow;
        },
        5000));
    EXPECT_EQ(server.requests(), 0);

    RunningProgram::tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F2")});

    EXPECT_TRUE(QTest::qWaitFor([&] { return typedInto(game).size() >= 11; }, 10000));
    QTest::qWait(2500); // a few more ticks of the hotkey, which must not type it again
    EXPECT_EQ(typedInto(game), "203.0.113.7");
    EXPECT_EQ(server.requests(), 1);
}

} // namespace
