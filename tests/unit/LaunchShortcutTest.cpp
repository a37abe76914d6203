#include "launch/LaunchShortcut.h"

#include "core/shortcut/LnkLayout.h"
#include "core/shortcut/LnkTarget.h"
#include "lnk/LnkShortcutFiles.h"
#include "support/LnkFixtures.h"
#include "support/TempDir.h"
#include "support/ZDrive.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(LaunchShortcutTest, RewritesThePlayersShortcutWithTheNewTargetAndArguments) {
    TempDir root;
    const std::string game = root.folder() + "Game Folder \xc3\xa9/";
    fs::create_directories(game);
    LnkShortcutFiles shortcuts;
    Lnk::LnkFile old;
    Lnk::setTarget(old, "C:\\Games\\JK\\jk.exe", std::nullopt);
    old.arguments = "-old";
    old.workingDir = "C:\\Games\\JK";
    LnkFixtures::writeFile(game + "jk.lnk", Lnk::serialize(old));

    shortcuts.write(LaunchShortcut::pathIn(GameFolder(game)),
                    LaunchShortcut::launchOf(GameFolder(game), "jk.exe", " -path Mods\\My Mod"));

    const Lnk::LnkFile saved = LnkFixtures::parseOrFail(LnkFixtures::readFile(game + "jk.lnk"));
    EXPECT_EQ(Lnk::targetPath(saved), zDrivePathOf(game + "jk.exe"));
    EXPECT_EQ(saved.arguments, " -path Mods\\My Mod");
    EXPECT_EQ(saved.workingDir, "C:\\Games\\JK");
}

TEST(LaunchShortcutTest, ARelativeGameFolderGetsAnAbsoluteTarget) {
    TempDir root;
    const fs::path before = fs::current_path();
    fs::current_path(root.path());
    const ShortcutLaunch launch = LaunchShortcut::launchOf(GameFolder("JK/"), "jk.exe", " -path Mods\\");
    fs::current_path(before);

    EXPECT_EQ(launch.target, zDrivePathOf(root.folder() + "JK/jk.exe"));
    EXPECT_EQ(launch.arguments, " -path Mods\\");
}

TEST(LaunchShortcutTest, AMissingGameFolderFailsWithThePathInTheDescription) {
    TempDir root;
    const std::string gone = root.folder() + "Gone/";
    LnkShortcutFiles shortcuts;
    try {
        shortcuts.write(LaunchShortcut::pathIn(GameFolder(gone)),
                        LaunchShortcut::launchOf(GameFolder(gone), "jk.exe", " -path Mods\\"));
        FAIL() << "saving into a missing folder succeeded";
    } catch (const ShortcutError& failure) {
        EXPECT_EQ(failure.path(), gone + "jk.lnk");
        EXPECT_FALSE(failure.reason().empty());
    }
    EXPECT_FALSE(fs::exists(gone));
}

} // namespace
