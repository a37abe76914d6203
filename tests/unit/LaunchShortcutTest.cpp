#include "launch/LaunchShortcut.h"

#include "lnk/LnkShortcutFiles.h"
#include "platform/ShortcutFiles.h"
#include "support/TempDir.h"
#include "support/ZDrive.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(LaunchShortcutTest, ResavesThePlayersShortcutWithTheNewTargetAndArguments) {
    TempDir root;
    const std::string game = root.folder() + "Game Folder \xc3\xa9/";
    fs::create_directories(game);
    LnkShortcutFiles shortcuts;
    {
        const auto old = shortcuts.open(game + "jk.lnk");
        old->setTargetPath("C:\\Games\\JK\\jk.exe");
        old->setArguments("-old");
        old->setWorkingDirectory("C:\\Games\\JK");
        old->save();
    }

    LaunchShortcut::write(shortcuts, GameFolder(game), "jk.exe", " -path Mods\\My Mod");

    const auto saved = shortcuts.open(game + "jk.lnk");
    EXPECT_EQ(saved->targetPath(), zDrivePathOf(game + "jk.exe"));
    EXPECT_EQ(saved->arguments(), " -path Mods\\My Mod");
    EXPECT_EQ(saved->workingDirectory(), "C:\\Games\\JK");
}

TEST(LaunchShortcutTest, ARelativeGameFolderGetsAnAbsoluteTarget) {
    TempDir root;
    fs::create_directories(root.path() / "JK");
    const fs::path before = fs::current_path();
    fs::current_path(root.path());
    LnkShortcutFiles shortcuts;
    LaunchShortcut::write(shortcuts, GameFolder("JK/"), "jk.exe", " -path Mods\\");
    fs::current_path(before);

    const auto saved = shortcuts.open(root.folder() + "JK/jk.lnk");
    EXPECT_EQ(saved->targetPath(), zDrivePathOf(root.folder() + "JK/jk.exe"));
}

TEST(LaunchShortcutTest, AMissingGameFolderFailsWithThePathInTheDescription) {
    TempDir root;
    const std::string gone = root.folder() + "Gone/";
    LnkShortcutFiles shortcuts;
    try {
        LaunchShortcut::write(shortcuts, GameFolder(gone), "jk.exe", " -path Mods\\");
        FAIL() << "saving into a missing folder succeeded";
    } catch (const ShortcutError& failure) {
        EXPECT_EQ(failure.path(), gone + "jk.lnk");
        EXPECT_FALSE(failure.reason().empty());
    }
    EXPECT_FALSE(fs::exists(gone));
}

} // namespace
