#include "support/FolderSnapshot.h"
#include "support/TempDir.h"
#include "wine/WineInstallation.h"
#include "wine/WineShortcutStarter.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// The check before a launch needs no Wine that runs: only one that is found, or not.
class WineStartCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A Wine that leaves a mark wherever it is run, which the check must never do.
        const fs::path wine = tools.file("bin/wine", "#!/bin/sh\ntouch \"$PWD/wine-ran\"\n");
        fs::permissions(wine, fs::perms::owner_all);
        named(wine.string());
    }
    void TearDown() override { ::unsetenv(WineInstallation::EnvironmentVariable); }
    static void named(const std::string& wine) {
        ::setenv(WineInstallation::EnvironmentVariable, wine.c_str(), 1);
    }

    std::string failureOf(const std::string& gameFolder) {
        try {
            starter.plan(GameFolder(gameFolder), "jk.exe", "jk.lnk", Runner{});
        } catch (const ShortcutStartError& failure) {
            return failure.what();
        }
        return {};
    }

    TempDir tools;
    TempDir game;
    WineShortcutStarter starter;
};

TEST_F(WineStartCheckTest, RefusesWhatEveryStartWouldFailOnAndRunsAndWritesNothing) {
    game.file("Good/jk.exe", "the game");
    game.file("Bad\x01Name/jk.exe", "the game");
    const auto before = snapshot(game.path());

    EXPECT_EQ(failureOf(game.folder() + "Good/"), "");
    EXPECT_NE(
        failureOf(game.folder() + "Gone/")
            .find("The game cannot be started: the folder \"" + game.folder() + "Gone/\" does not exist."),
        std::string::npos);
    EXPECT_NE(
        failureOf(game.folder() + "Bad\x01Name/")
            .find(
                "The game cannot be started from this folder: \"" + game.folder() +
                "Bad\x01Name/\" has a name that Windows programs cannot use: it holds a control character."),
        std::string::npos);
    named("/nonexistent/wine");
    const std::string noWine = failureOf(game.folder() + "Good/");
    EXPECT_NE(noWine.find("/nonexistent/wine"), std::string::npos) << noWine;
    EXPECT_NE(noWine.find(WineInstallation::EnvironmentVariable), std::string::npos) << noWine;

    EXPECT_EQ(snapshot(game.path()), before);
}

} // namespace
