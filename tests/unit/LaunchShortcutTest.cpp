#include "core/running/LaunchShortcut.h"

#include "core/running/PlanLaunch.h"
#include "core/shortcut/LnkLayout.h"
#include "core/shortcut/LnkTarget.h"
#include "fakes/FakeLaunchProbes.h"
#include "linux/LinuxFileSystem.h"
#include "lnk/LnkShortcutFiles.h"
#include "support/LnkFixtures.h"
#include "support/TempDir.h"
#include "support/ZDrive.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

LaunchPlan planIn(const std::string& folder, const std::string& arguments) {
    LinuxFileSystem files;
    FakeLaunchProbes probes(files);
    return planLaunch({Store::PickedByHand, folder, {}, {}}, arguments, {}, probes);
}

// windowgui wins over the text log, and the mod name follows the options directly.
TEST(LaunchShortcutTest, TheGamesArgumentsFollowTheSwitchesAndTheMod) {
    struct Case {
        LaunchShortcut::GameOptions options;
        std::string mod;
        std::string arguments;
    };
    for (const Case& each : std::vector<Case>{
             {{false, false}, "", " -path Mods\\"},
             {{false, false}, "My Mod", " -path Mods\\My Mod"},
             {{true, false}, "My Mod", " -windowgui -path Mods\\My Mod"},
             {{true, true}, "My Mod", " -windowgui -path Mods\\My Mod"},
             {{false, true}, "My Mod", " -devmode -verbose 2 -windowgui -path Mods\\My Mod"},
         })
        EXPECT_EQ(LaunchShortcut::arguments(each.options, each.mod), each.arguments) << each.mod;
    EXPECT_THROW(LaunchShortcut::arguments({}, "My\tMod"), std::invalid_argument);
    EXPECT_THROW(LaunchShortcut::arguments({}, "My\x7fMod"), std::invalid_argument);
}

TEST(LaunchShortcutTest, RewritesThePlayersShortcutWithTheNewTargetAndArguments) {
    TempDir root;
    const std::string game = root.folder() + "Game Folder \xc3\xa9/";
    fs::create_directories(game);
    root.file("Game Folder \xc3\xa9/jk.exe", "the game");
    LnkShortcutFiles shortcuts;
    Lnk::LnkFile old;
    Lnk::setTarget(old, "C:\\Games\\JK\\jk.exe", std::nullopt);
    old.arguments = "-old";
    old.workingDir = "C:\\Games\\JK";
    LnkFixtures::writeFile(game + "jk.lnk", Lnk::serialize(old));

    const LaunchPlan plan = planIn(game, " -path Mods\\My Mod");
    shortcuts.write(plan.shortcutPath, plan.shortcut);

    const Lnk::LnkFile saved = LnkFixtures::parseOrFail(LnkFixtures::readFile(game + "jk.lnk"));
    EXPECT_EQ(Lnk::targetPath(saved), zDrivePathOf(game + "jk.exe"));
    EXPECT_EQ(saved.arguments, " -path Mods\\My Mod");
    EXPECT_EQ(saved.workingDir, "C:\\Games\\JK");
}

TEST(LaunchShortcutTest, ARelativeGameFolderGetsAnAbsoluteTarget) {
    TempDir root;
    const fs::path before = fs::current_path();
    root.file("JK/jk.exe", "the game");
    fs::current_path(root.path());
    const LaunchPlan plan = planIn("JK/./", " -path Mods\\");
    fs::current_path(before);

    EXPECT_EQ(plan.shortcut.target, zDrivePathOf(root.folder() + "JK/jk.exe"));
    EXPECT_EQ(plan.shortcut.arguments, " -path Mods\\");
    EXPECT_EQ(plan.shortcutPath, root.folder() + "JK/jk.lnk");
    EXPECT_EQ(plan.folder, root.folder() + "JK/");
}

TEST(LaunchShortcutTest, AMissingGameFolderFailsWithThePathInTheDescription) {
    TempDir root;
    const std::string gone = root.folder() + "Gone/";
    LnkShortcutFiles shortcuts;
    try {
        shortcuts.write(gone + "jk.lnk", {zDrivePathOf(gone + "jk.exe"), " -path Mods\\"});
        FAIL() << "saving into a missing folder succeeded";
    } catch (const ShortcutError& failure) {
        EXPECT_EQ(failure.path(), gone + "jk.lnk");
        EXPECT_FALSE(failure.reason().empty());
    }
    EXPECT_FALSE(fs::exists(gone));
}

} // namespace
