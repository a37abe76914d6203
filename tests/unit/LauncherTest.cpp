#include "launch/Launcher.h"

#include "fakes/FakeGameWindows.h"
#include "fakes/FakeShortcutFiles.h"
#include "fakes/FakeShortcutStarter.h"
#include "fakes/RecordedFailures.h"
#include "launch/GameRetitler.h"
#include "launch/LaunchShortcut.h"
#include "linux/LinuxFileSystem.h"
#include "support/TempDir.h"
#include "support/ZDrive.h"

#include <QTimer>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

class LauncherTest : public ::testing::Test {
protected:
    LaunchRequest request(std::vector<std::string> packs = {}) {
        return {game.folder(), "MyMod", std::move(packs), LaunchShortcut::WindowGuiPrefix, protonRunner};
    }

    // Each step the caller takes part in, as it happens.
    Launcher::AroundStart recordingAround() {
        return {.before = [this] { steps.push_back("before"); },
                .failed = [this] { steps.push_back("failed"); }};
    }

    QTimer& timer() { return launcher.retitleTimer(); }
    void tick() { ASSERT_TRUE(QMetaObject::invokeMethod(&timer(), "timeout")); }

    const Runner protonRunner{"/steam/common/Proton 8.0/files/bin/wine",
                              "/steam/common/Proton 8.0/files/bin/wineserver",
                              "/steam/compatdata/32380/pfx",
                              {{"WINEPREFIX", "/steam/compatdata/32380/pfx"}}};
    TempDir game;
    LinuxFileSystem files;
    FakeShortcutFiles shortcuts;
    FakeShortcutStarter starter;
    FakeGameWindows windows;
    GameRetitler retitler{windows};
    RecordedFailures failures;
    Launcher launcher{files, shortcuts, starter, retitler, failures};
    std::vector<std::string> steps;
};

TEST_F(LauncherTest, InstallsWritesLetsTheCallerInThenStartsAndRetitles) {
    game.file("Cogs/PackA/a.cog");
    game.file("Cogs/PackB/b.cog");
    game.file("Resource/Cog/old.cog");
    starter.whileStarting = [&] {
        steps.push_back("start");
        EXPECT_FALSE(timer().isActive());
    };
    Launcher::AroundStart around = recordingAround();
    around.before = [&] {
        steps.push_back("before");
        EXPECT_EQ(shortcuts.saves().size(), 1u) << "the shortcut is written before the caller steps in";
        EXPECT_TRUE(fs::exists(game.path() / "Resource/Cog/a.cog"));
        EXPECT_TRUE(fs::exists(game.path() / "Resource/Cog/b.cog"));
        EXPECT_FALSE(fs::exists(game.path() / "Resource/Cog/old.cog"));
        EXPECT_TRUE(starter.calls.empty());
    };

    launcher.launch(request({"PackA", "PackB"}), around);

    EXPECT_EQ(steps, (std::vector<std::string>{"before", "start"}));
    ASSERT_EQ(shortcuts.saves().size(), 1u);
    EXPECT_EQ(shortcuts.saves()[0].path, game.folder() + "jk.lnk");
    EXPECT_EQ(shortcuts.saves()[0].shortcut.targetPath, zDrivePathOf(game.folder() + "jk.exe"));
    EXPECT_EQ(shortcuts.saves()[0].shortcut.arguments, " -windowgui -path Mods\\MyMod");
    // The game and the lookup for its window run with the install's own Wine and prefix.
    EXPECT_EQ(starter.calls,
              (std::vector<FakeShortcutStarter::Call>{{game.folder(), "jk.lnk", protonRunner}}));
    EXPECT_EQ(windows.runners, std::vector<Runner>{protonRunner});
    EXPECT_TRUE(timer().isActive());
    EXPECT_EQ(timer().interval(), 500);
}

TEST_F(LauncherTest, AShortcutThatCannotBeWrittenStartsNothing) {
    game.file("Cogs/PackA/a.cog");
    game.folder("Resource/Cog");
    for (const bool failsOnOpen : {true, false}) {
        SCOPED_TRACE(failsOnOpen ? "cannot be read" : "cannot be saved");
        steps.clear();
        fs::remove(game.path() / "Resource/Cog/a.cog");
        failsOnOpen ? shortcuts.setCreateFailure("not a shortcut")
                    : shortcuts.setSaveFailure("read-only folder");

        EXPECT_THROW(launcher.launch(request({"PackA"}), recordingAround()), ShortcutError);

        EXPECT_TRUE(steps.empty()) << "the caller was told a start was coming";
        EXPECT_TRUE(starter.calls.empty());
        EXPECT_FALSE(timer().isActive());
        EXPECT_TRUE(fs::exists(game.path() / "Resource/Cog/a.cog")) << "the packs go in before the shortcut";
        shortcuts.setCreateFailure(std::nullopt);
        shortcuts.setSaveFailure(std::nullopt);
    }
}

TEST_F(LauncherTest, AFailedStartLetsTheCallerInAndIsPassedOn) {
    // Besides the starter's own refusal, a failure nobody planned for.
    for (const bool planned : {true, false}) {
        SCOPED_TRACE(planned ? "starter's refusal" : "unplanned failure");
        steps.clear();
        starter.failure.reset();
        starter.whileStarting = nullptr;
        if (planned)
            starter.failure = "Install wine32.";
        else
            starter.whileStarting = [] { throw std::runtime_error("Install wine32."); };

        try {
            launcher.launch(request(), recordingAround());
            ADD_FAILURE() << "the failure was swallowed";
        } catch (const std::runtime_error& failure) {
            EXPECT_STREQ(failure.what(), "Install wine32.");
            EXPECT_EQ(dynamic_cast<const ShortcutStartError*>(&failure) != nullptr, planned);
        }

        EXPECT_EQ(steps, (std::vector<std::string>{"before", "failed"}));
        EXPECT_FALSE(timer().isActive());
    }
}

TEST_F(LauncherTest, RetitlesOnEachTickUntilTheGameWindowIsFound) {
    launcher.launch(request());
    windows.windows = {{1, "Jedi Knight - 5"}};
    tick();
    EXPECT_TRUE(timer().isActive());
    EXPECT_TRUE(windows.retitles.empty());

    windows.windows.push_back({2, "Jedi Knight"});
    tick();
    ASSERT_EQ(windows.retitles.size(), 1u);
    EXPECT_EQ(windows.retitles[0].first, 2);
    EXPECT_TRUE(windows.retitles[0].second.starts_with("Jedi Knight - "));
    EXPECT_FALSE(timer().isActive());

    // The next game gets its window renamed too.
    launcher.launch(request());
    EXPECT_TRUE(timer().isActive());
    EXPECT_TRUE(failures.reported.empty());
}

TEST_F(LauncherTest, ALaunchWhileRetitlingKeepsTheTimersBeat) {
    launcher.launch(request());
    // Without an event loop running the timer cannot fire meanwhile. A coarse timer may end up to 5%
    // late: 275 ms left at most, against close to 500 once restarted.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    ASSERT_LT(timer().remainingTime(), 400);

    launcher.launch(request());

    EXPECT_EQ(starter.calls.size(), 2u);
    EXPECT_TRUE(timer().isActive());
    EXPECT_LT(timer().remainingTime(), 400) << "restarted";
}

TEST_F(LauncherTest, AFailureOnATickIsReportedNotThrownIntoTheEventLoop) {
    class BrokenWindows : public FakeGameWindows {
    public:
        std::unique_ptr<GameWindow> findByTitle(const std::string&) override {
            throw std::runtime_error("the helper broke");
        }
    } broken;
    GameRetitler brokenRetitler(broken);
    Launcher brokenLauncher(files, shortcuts, starter, brokenRetitler, failures);
    brokenLauncher.launch(request());

    ASSERT_TRUE(QMetaObject::invokeMethod(&brokenLauncher.retitleTimer(), "timeout"));

    EXPECT_EQ(failures.reported, std::vector<std::string>{"the helper broke"});
}

TEST_F(LauncherTest, WithoutAGameFolderNothingIsTouched) {
    // Every path would be relative to the folder the program runs in: its .cog files must survive.
    game.file("Resource/Cog/keep.cog");
    game.file("Cogs/PackA/new.cog");
    const fs::path before = fs::current_path();
    fs::current_path(game.path());
    LaunchRequest noFolder = request({"PackA"});
    noFolder.gameFolder.clear();

    EXPECT_THROW(launcher.launch(noFolder, recordingAround()), std::invalid_argument);
    fs::current_path(before);

    EXPECT_TRUE(fs::exists(game.path() / "Resource/Cog/keep.cog"));
    EXPECT_FALSE(fs::exists(game.path() / "Resource/Cog/new.cog"));
    EXPECT_TRUE(shortcuts.createdPaths().empty());
    EXPECT_TRUE(starter.calls.empty());
    EXPECT_TRUE(steps.empty());
}

// The shortcut leads to the program the folder holds; jk.exe wins where both are there.
TEST_F(LauncherTest, TheShortcutLeadsToJkExeOrElseTheSteamReleasesProgram) {
    struct Case {
        std::vector<std::string> programs;
        std::string target;
    };
    for (const Case& each : std::vector<Case>{{{"JediKnight.exe"}, "JediKnight.exe"},
                                              {{"JEDIKNIGHT.EXE"}, "JEDIKNIGHT.EXE"},
                                              {{"JK.EXE", "JediKnight.exe"}, "jk.exe"},
                                              {{}, "jk.exe"}}) {
        TempDir folder;
        for (const std::string& program : each.programs)
            folder.file(program);
        LaunchRequest wanted = request();
        wanted.gameFolder = folder.folder();
        FakeShortcutFiles written;
        Launcher{files, written, starter, retitler, failures}.launch(wanted);
        ASSERT_EQ(written.saves().size(), 1u);
        EXPECT_EQ(written.saves()[0].shortcut.targetPath, zDrivePathOf(folder.folder() + each.target))
            << "with " << each.programs.size() << " programs, expected " << each.target;
    }
}

TEST_F(LauncherTest, AFolderWithoutItsFinalSlashIsStillTheFolderLaunchedIn) {
    game.file("Cogs/PackA/a.cog");
    game.folder("Resource/Cog");
    LaunchRequest hand = request({"PackA"});
    hand.gameFolder = game.path().string();

    launcher.launch(hand, recordingAround());

    ASSERT_EQ(shortcuts.saves().size(), 1u);
    EXPECT_EQ(shortcuts.saves()[0].path, game.folder() + "jk.lnk");
    EXPECT_EQ(starter.calls,
              (std::vector<FakeShortcutStarter::Call>{{game.folder(), "jk.lnk", protonRunner}}));
    EXPECT_TRUE(fs::exists(game.path() / "Resource/Cog/a.cog"));
}

} // namespace
