#include "wine/WineShortcutStarter.h"

#include "launch/LaunchShortcut.h"
#include "lnk/LnkShortcutFiles.h"
#include "support/BlockingGuard.h"
#include "support/ScopedVariable.h"
#include "support/TempDir.h"
#include "wine/WineInstallation.h"

#include <chrono>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using ::testing::HasSubstr;

namespace {

// A named pipe where the game's program should be: reading it would wait for a writer that never
// comes. (The shortcut itself is read by no start: the launch writes it and checks it first.) Wine itself is
// a script that leaves a mark if it is ever run.
class WineShortcutStarterTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto wine = dir.file("bin/wine", "#!/bin/sh\ntouch \"$0.ran\"\n");
        std::filesystem::permissions(wine, std::filesystem::perms::owner_all);
        game.folder("Mods");
    }

    // What the start threw, if anything.
    std::string outcomeOfStarting(const std::string& program, const std::string& pipe) {
        return outcomeUnlessBlockedOn(pipe, [&]() -> std::string {
            try {
                WineShortcutStarter starter(std::chrono::milliseconds(0));
                starter.start(starter.plan(GameFolder(game.folder()), program, "jk.lnk", Runner{}));
                return "started";
            } catch (const ShortcutStartError& failure) {
                return failure.what();
            }
        });
    }

    bool wineRan() const { return std::filesystem::exists(dir.path() / "bin/wine.ran"); }

    TempDir dir;
    TempDir game;
    ScopedVariable wineNamed{WineInstallation::EnvironmentVariable, (dir.path() / "bin/wine").c_str()};
};

TEST_F(WineShortcutStarterTest, APipeInPlaceOfTheGameIsRefusedWithoutWaitingOnIt) {
    const std::string program = game.folder() + "jk.exe";
    ASSERT_EQ(::mkfifo(program.c_str(), 0600), 0);
    LnkShortcutFiles shortcuts;
    shortcuts.write(LaunchShortcut::pathIn(GameFolder(game.folder())),
                    LaunchShortcut::launchOf(GameFolder(game.folder()), "jk.exe", " -path Mods\\x"));

    const std::string outcome = outcomeOfStarting("jk.exe", program);
    EXPECT_THAT(outcome, HasSubstr("The game cannot be started"));
    EXPECT_THAT(outcome, HasSubstr("'" + program + "' is a named pipe, not a file"));
    EXPECT_FALSE(wineRan());
}

} // namespace
