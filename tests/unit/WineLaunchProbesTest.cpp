#include "wine/WineLaunchProbes.h"

#include "core/running/PlanLaunch.h"
#include "core/running/ShortcutStarter.h"
#include "linux/LinuxFileSystem.h"
#include "support/BlockingGuard.h"
#include "support/FolderSnapshot.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

using ::testing::HasSubstr;

namespace fs = std::filesystem;

namespace {

// The plan before a launch, with this machine's probes, needs no Wine that runs: only one that is
// found, or not. Wine is a script that leaves a mark wherever it is run, which planning must never
// do.
class WineLaunchProbesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path wine = tools.file("bin/wine", "#!/bin/sh\ntouch \"$PWD/wine-ran\"\n");
        fs::permissions(wine, fs::perms::owner_all);
        playersWine = wine.string();
    }

    std::string failureOf(const Install& install) {
        WineLaunchProbes probes(files, {{playersWine, ""}, "/nonexistent", true});
        try {
            planLaunch(install, " -path Mods\\", probes.playersWineChoice(), probes);
        } catch (const ShortcutStartError& failure) {
            return failure.what();
        }
        return {};
    }
    std::string failureOf(const std::string& gameFolder) {
        return failureOf({Store::PickedByHand, gameFolder, {}, {}});
    }

    LinuxFileSystem files;
    TempDir tools;
    TempDir game;
    std::string playersWine;
};

TEST_F(WineLaunchProbesTest, RefusesWhatEveryStartWouldFailOnAndRunsAndWritesNothing) {
    game.file("Good/jk.exe", "the game");
    game.file("Bad\x01Name/jk.exe", "the game");
    const auto before = snapshot(game.path());

    EXPECT_EQ(failureOf(game.folder() + "Good/"), "");
    EXPECT_THAT(failureOf(game.folder() + "Gone/"), HasSubstr("The game cannot be started: the folder \"" +
                                                              game.folder() + "Gone/\" does not exist."));
    EXPECT_THAT(failureOf(game.folder() + "Bad\x01Name/"),
                HasSubstr("The game cannot be started from this folder: \"" + game.folder() +
                          "Bad\x01Name/\" has a name that Windows programs cannot use: it holds a control "
                          "character."));
    playersWine = "/nonexistent/wine";
    const std::string noWine = failureOf(game.folder() + "Good/");
    EXPECT_THAT(noWine, HasSubstr("/nonexistent/wine"));
    EXPECT_THAT(noWine, HasSubstr(PlayersWineVariable));

    EXPECT_EQ(snapshot(game.path()), before);
}

// A named pipe where a store said the game's program is: reading it would wait for a writer that
// never comes.
TEST_F(WineLaunchProbesTest, APipeInPlaceOfTheGameIsRefusedWithoutWaitingOnIt) {
    const std::string program = game.folder() + "jk.exe";
    ASSERT_EQ(::mkfifo(program.c_str(), 0600), 0);

    const std::string outcome = outcomeUnlessBlockedOn(program, [&] {
        return failureOf({Store::Heroic, game.folder(), program, {}});
    });

    EXPECT_THAT(outcome, HasSubstr("The game cannot be started"));
    EXPECT_THAT(outcome, HasSubstr("'" + program + "' is a named pipe, not a file"));
    EXPECT_FALSE(fs::exists(game.path() / "wine-ran"));
}

} // namespace
