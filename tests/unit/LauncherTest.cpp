#include "launch/Launcher.h"

#include "fakes/FakeGameWindows.h"
#include "fakes/FakeLaunchProbes.h"
#include "fakes/FakeShortcutFiles.h"
#include "fakes/FakeShortcutStarter.h"
#include "fakes/RecordedFailures.h"
#include "launch/GameRetitler.h"
#include "linux/LinuxFileSystem.h"
#include "lnk/LnkShortcutFiles.h"
#include "support/FolderSnapshot.h"
#include "support/TempDir.h"
#include "support/ZDrive.h"

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override { game.file("jk.exe"); }

    LaunchRequest request(std::vector<std::string> packs = {}) {
        return {
            {Store::Heroic, game.folder(), {}, protonRunner}, "MyMod", std::move(packs), {.windowGui = true}};
    }

    // What a start in folder with protonRunner runs.
    std::vector<std::string> protonCommand(const std::string& folder) const {
        return {protonRunner.wine.string(), "start", "/d", zDrivePathOf(folder), "jk.lnk"};
    }

    // Each step the caller takes part in, as it happens.
    Launcher::AroundStart recordingAround() {
        return {.before = [this] { steps.push_back("before"); },
                .failed = [this] { steps.push_back("failed"); }};
    }

    QTimer& timer() { return *launcher.findChild<QTimer*>(QStringLiteral("retitleTimer")); }
    void tick() { ASSERT_TRUE(QMetaObject::invokeMethod(&timer(), "timeout")); }

    const Runner protonRunner{"/steam/common/Proton 8.0/files/bin/wine",
                              "/steam/common/Proton 8.0/files/bin/wineserver",
                              "/steam/compatdata/32380/pfx",
                              {{"WINEPREFIX", "/steam/compatdata/32380/pfx"}},
                              {}};
    TempDir game;
    LinuxFileSystem files;
    FakeShortcutFiles shortcuts;
    FakeLaunchProbes probes{files};
    FakeShortcutStarter starter;
    FakeGameWindows windows;
    GameRetitler retitler{windows};
    RecordedFailures failures;
    Launcher launcher{files, shortcuts, probes, starter, retitler, failures};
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
    EXPECT_EQ(shortcuts.saves()[0].shortcut.target, zDrivePathOf(game.folder() + "jk.exe"));
    EXPECT_EQ(shortcuts.saves()[0].shortcut.arguments, " -windowgui -path Mods\\MyMod");
    // One plan, made with the install's own Wine and prefix before anything was written, is what
    // the start runs and where the game's window is looked for.
    ASSERT_EQ(starter.calls.size(), 1u);
    const LaunchPlan& plan = starter.calls[0];
    EXPECT_EQ(plan.command, protonCommand(game.folder()));
    EXPECT_EQ(plan.folder, game.folder());
    EXPECT_EQ(plan.environment, (std::vector<std::pair<std::string, std::string>>{
                                    {"WINESERVER", protonRunner.wineserver.string()},
                                    {"WINEPREFIX", "/steam/compatdata/32380/pfx"}}));
    EXPECT_EQ(plan.programRunner, std::vector{protonRunner.wine.string()});
    EXPECT_EQ(windows.launches, starter.calls);
    EXPECT_TRUE(timer().isActive());
}

TEST_F(LauncherTest, AShortcutThatCannotBeWrittenStartsNothing) {
    game.file("Cogs/PackA/a.cog");
    game.folder("Resource/Cog");
    for (const bool unreadable : {true, false}) {
        SCOPED_TRACE(unreadable ? "cannot be read" : "cannot be saved");
        steps.clear();
        fs::remove(game.path() / "Resource/Cog/a.cog");
        unreadable ? shortcuts.setUnreadable("not a shortcut")
                   : shortcuts.setWriteFailure("read-only folder");

        EXPECT_THROW(launcher.launch(request({"PackA"}), recordingAround()), ShortcutError);

        EXPECT_TRUE(steps.empty()) << "the caller was told a start was coming";
        EXPECT_TRUE(starter.calls.empty());
        EXPECT_FALSE(timer().isActive());
        // A shortcut that cannot be read is known before anything changes; the disk refusing the
        // save is not.
        EXPECT_EQ(fs::exists(game.path() / "Resource/Cog/a.cog"), !unreadable);
        shortcuts.setUnreadable(std::nullopt);
        shortcuts.setWriteFailure(std::nullopt);
    }
}

TEST_F(LauncherTest, WhatCanBeKnownToFailIsFoundBeforeTheGameFolderChanges) {
    // Each case spoils one thing of a game folder that launches fine.
    struct Case {
        const char* what;
        std::function<void(TempDir&, LaunchRequest&, FakeLaunchProbes&)> spoil;
        std::string message; // a part of what the player reads
    };
    const Case cases[] = {
        {"no Wine", [](TempDir&, LaunchRequest&, FakeLaunchProbes& noWine) { noWine.wine.path.reset(); },
         "Wine is not installed"},
        {"a 32-bit game program this Wine cannot run",
         [](TempDir&, LaunchRequest&, FakeLaunchProbes& wine64) {
             wine64.machine.machine = MachineI386;
             wine64.runs32Bit = Wine32Bit::NoWindowsSide;
         },
         "is a 32-bit Windows program, and this Wine (/usr/bin/wine) can run only 64-bit programs"},
        {"a gone game folder",
         [](TempDir& folder, LaunchRequest&, FakeLaunchProbes&) { fs::remove_all(folder.path() / "Game"); },
         "the folder \""},
        {"no game program",
         [](TempDir& folder, LaunchRequest&, FakeLaunchProbes&) {
             fs::remove(folder.path() / "Game/jk.exe");
         },
         "The game cannot be started: there is no jk.exe (nor JediKnight.exe) in "},
        {"a folder in place of the game program",
         [](TempDir& folder, LaunchRequest&, FakeLaunchProbes&) {
             fs::remove(folder.path() / "Game/jk.exe");
             folder.folder("Game/JK.EXE");
         },
         "jk.exe is not a file."},
        {"a named pipe in place of the game program",
         [](TempDir& folder, LaunchRequest&, FakeLaunchProbes&) {
             fs::remove(folder.path() / "Game/jk.exe");
             ASSERT_EQ(::mkfifo((folder.path() / "Game/jk.exe").c_str(), 0600), 0);
         },
         "jk.exe is not a file."},
        {"a folder in place of the shortcut",
         [](TempDir& folder, LaunchRequest&, FakeLaunchProbes&) { folder.folder("Game/jk.lnk"); },
         "jk.lnk: this is a folder, not a shortcut file"},
        {"a control character in the game folder's name",
         [](TempDir& folder, LaunchRequest& launch, FakeLaunchProbes&) {
             fs::rename(folder.path() / "Game", folder.path() / "Ga\x01me");
             launch.install.folder = folder.folder() + "Ga\x01me/";
         },
         "has a name that Windows programs cannot use: it holds a control character"},
        {"a mod name that is not UTF-8",
         [](TempDir&, LaunchRequest& launch, FakeLaunchProbes&) { launch.mod = "Mod\xff"; },
         "cannot save the shortcut: text is not valid UTF-8"},
        {"a control character in the mod name",
         [](TempDir&, LaunchRequest& launch, FakeLaunchProbes&) { launch.mod = "My\nMod"; },
         "The mod folder \"My\nMod\" has a name the game cannot use: it holds a control character."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir root;
        root.file("Game/jk.exe", "the game");
        root.file("Game/Cogs/PackA/a.cog", "a");
        root.file("Game/Resource/Cog/mine.cog", "hand made");
        root.file("Game/Resource/Cog/.oxbrindle-copy-Q1w2E3", "");
        LaunchRequest launch{{Store::PickedByHand, root.folder() + "Game/", {}, {}}, "MyMod", {"PackA"}, {}};
        LnkShortcutFiles realLinks;
        FakeLaunchProbes fakeProbes(files);
        FakeShortcutStarter fakeStarter;
        Launcher real(files, realLinks, fakeProbes, fakeStarter, retitler, failures);
        c.spoil(root, launch, fakeProbes);
        const auto before = snapshot(root.path());
        bool installed = false;

        try {
            real.launch(launch, {.before = {}, .failed = {}, .installed = [&](const CogInstaller::Outcome&) {
                                     return installed = true;
                                 }});
            ADD_FAILURE() << "launched";
        } catch (const std::exception& failure) {
            EXPECT_NE(std::string(failure.what()).find(c.message), std::string::npos) << failure.what();
        }

        EXPECT_EQ(snapshot(root.path()), before);
        EXPECT_FALSE(installed);
        EXPECT_TRUE(fakeStarter.calls.empty());
    }
}

TEST_F(LauncherTest, TheCallerHearsWhatTheInstallationDidAndMayStopBeforeTheShortcut) {
    game.file("Cogs/PackA/a.cog", "a");
    game.file("Resource/Cog/mine.cog", "hand made");
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn ? "going on" : "stopping");
        steps.clear();
        std::vector<std::string> moved;
        Launcher::AroundStart around = recordingAround();
        around.installed = [&](const CogInstaller::Outcome& outcome) {
            steps.push_back("installed");
            moved = outcome.movedFiles;
            EXPECT_TRUE(shortcuts.saves().empty());
            EXPECT_TRUE(fs::exists(game.path() / "Resource/Cog/a.cog"));
            return goOn;
        };

        launcher.launch(request({"PackA"}), around);

        EXPECT_EQ(moved, goOn ? std::vector<std::string>{} : std::vector<std::string>{"mine.cog"});
        EXPECT_EQ(steps, goOn ? (std::vector<std::string>{"installed", "before"})
                              : std::vector<std::string>{"installed"});
        EXPECT_EQ(shortcuts.saves().size(), goOn ? 1u : 0u);
        EXPECT_EQ(starter.calls.size(), goOn ? 1u : 0u);
        EXPECT_EQ(timer().isActive(), goOn);
    }
    // Named for the moment of the launch, beside Resource/Cog.
    std::vector<std::string> resource;
    for (const auto& entry : fs::directory_iterator(game.path() / "Resource"))
        resource.push_back(entry.path().filename().string());
    std::sort(resource.begin(), resource.end());
    ASSERT_EQ(resource.size(), 2u);
    EXPECT_EQ(resource[0], "Cog");
    EXPECT_TRUE(
        std::regex_match(resource[1], std::regex("Cog backup \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d")))
        << resource[1];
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
        std::optional<GameWindow> findByTitle(const std::string&) override {
            throw std::runtime_error("the helper broke");
        }
    } broken;
    GameRetitler brokenRetitler(broken);
    Launcher brokenLauncher(files, shortcuts, probes, starter, brokenRetitler, failures);
    brokenLauncher.launch(request());

    ASSERT_TRUE(QMetaObject::invokeMethod(brokenLauncher.findChild<QTimer*>(QStringLiteral("retitleTimer")),
                                          "timeout"));

    EXPECT_EQ(failures.reported, std::vector<std::string>{"the helper broke"});
}

TEST_F(LauncherTest, WithoutAGameFolderNothingIsTouched) {
    // Every path would be relative to the folder the program runs in: its .cog files must survive.
    game.file("Resource/Cog/keep.cog");
    game.file("Cogs/PackA/new.cog");
    const fs::path before = fs::current_path();
    fs::current_path(game.path());
    LaunchRequest noFolder = request({"PackA"});
    noFolder.install.folder.clear();

    EXPECT_THROW(launcher.launch(noFolder, recordingAround()), std::invalid_argument);
    fs::current_path(before);

    EXPECT_TRUE(fs::exists(game.path() / "Resource/Cog/keep.cog"));
    EXPECT_FALSE(fs::exists(game.path() / "Resource/Cog/new.cog"));
    EXPECT_TRUE(shortcuts.touchedPaths().empty());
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
                                              {{"JK.EXE", "JediKnight.exe"}, "jk.exe"}}) {
        TempDir folder;
        for (const std::string& program : each.programs)
            folder.file(program);
        LaunchRequest wanted = request();
        wanted.install.folder = folder.folder();
        FakeShortcutFiles written;
        Launcher{files, written, probes, starter, retitler, failures}.launch(wanted);
        ASSERT_EQ(written.saves().size(), 1u);
        EXPECT_EQ(written.saves()[0].shortcut.target, zDrivePathOf(folder.folder() + each.target))
            << "with " << each.programs.size() << " programs, expected " << each.target;
    }
}

TEST_F(LauncherTest, AFolderWithoutItsFinalSlashIsStillTheFolderLaunchedIn) {
    game.file("Cogs/PackA/a.cog");
    game.folder("Resource/Cog");
    LaunchRequest hand = request({"PackA"});
    hand.install.folder = game.path().string();

    launcher.launch(hand, recordingAround());

    ASSERT_EQ(shortcuts.saves().size(), 1u);
    EXPECT_EQ(shortcuts.saves()[0].path, game.folder() + "jk.lnk");
    ASSERT_EQ(starter.calls.size(), 1u);
    EXPECT_EQ(starter.calls[0].folder, game.folder());
    EXPECT_EQ(starter.calls[0].command, protonCommand(game.folder()));
    EXPECT_TRUE(fs::exists(game.path() / "Resource/Cog/a.cog"));
}

} // namespace
