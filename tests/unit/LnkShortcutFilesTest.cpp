#include "lnk/LnkShortcutFiles.h"

#include "core/shortcut/LnkLayout.h"
#include "core/shortcut/LnkTarget.h"
#include "core/shortcut/ShortcutItemList.h"
#include "core/shortcut/WinePath.h"
#include "support/BlockingGuard.h"
#include "support/LnkFixtures.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace LnkFixtures;

TEST(LnkShortcutFilesTest, ResavingKeepsUserFieldsAndDropsWhatDescribedTheOldTarget) {
    TempDir folder;
    const std::string path = pathIn(folder, "jk.lnk");
    const Lnk::LnkFile before = existingShortcut();
    writeFile(path, Lnk::serialize(before));

    const std::string gameFolder = WinePath::fromUnix(folder.path().string());
    LnkShortcutFiles().write(path, {gameFolder + "\\jk.exe", " -windowgui -path Mods\\MyMod"});

    const Lnk::LnkFile after = parseOrFail(readFile(path));
    EXPECT_EQ(Lnk::targetPath(after), gameFolder + "\\jk.exe");
    EXPECT_EQ(after.idList, Lnk::makeIdList(gameFolder + "\\jk.exe"));
    EXPECT_EQ(after.relativePath, ".\\jk.exe");
    EXPECT_EQ(after.arguments, " -windowgui -path Mods\\MyMod");

    EXPECT_EQ(after.name, before.name);
    EXPECT_EQ(after.workingDir, before.workingDir);
    EXPECT_EQ(after.iconLocation, before.iconLocation);
    EXPECT_EQ(after.iconIndex, before.iconIndex);
    EXPECT_EQ(after.hotkey, before.hotkey);
    EXPECT_EQ(after.showCommand, before.showCommand);
    EXPECT_EQ(after.flags, Lnk::Flag::HasExpIcon | Lnk::Flag::RunAsUser | Lnk::Flag::RunWithShimLayer);

    std::vector<Lnk::ExtraDataBlock> kept;
    for (const auto& extra : before.extraData) {
        if (extra.signature == Lnk::Block::Console || extra.signature == Lnk::Block::ConsoleCodePage ||
            extra.signature == Lnk::Block::IconEnvironment || extra.signature == Lnk::Block::Shim ||
            extra.signature == 0xA0000077)
            kept.push_back(extra);
    }
    EXPECT_EQ(after.extraData, kept);
}

TEST(LnkShortcutFilesTest, HeaderFactsAboutTheTargetStayOnlyWithTheSameTarget) {
    struct Case {
        const char* newTarget;
        bool keepsFacts;
    };
    for (const Case& c :
         {Case{"C:\\Old\\old.exe", true}, Case{"c:\\old\\OLD.EXE", true}, Case{"C:\\New\\jk.exe", false}}) {
        TempDir folder;
        const std::string path = pathIn(folder, "jk.lnk");
        const Lnk::LnkFile before = existingShortcut();
        writeFile(path, Lnk::serialize(before));

        LnkShortcutFiles().write(path, {c.newTarget, before.arguments.value_or("")});
        const Lnk::LnkFile after = parseOrFail(readFile(path));
        const bool kept = after.fileAttributes == before.fileAttributes &&
                          after.creationTime == before.creationTime &&
                          after.accessTime == before.accessTime && after.writeTime == before.writeTime &&
                          after.fileSize == before.fileSize;
        const bool cleared = after.fileAttributes == 0 && after.creationTime == 0 && after.accessTime == 0 &&
                             after.writeTime == 0 && after.fileSize == 0;
        EXPECT_TRUE(c.keepsFacts ? kept : cleared) << c.newTarget;
    }
}

TEST(LnkShortcutFilesTest, SaveReplacesTheFileByRenameAndKeepsItsPermissions) {
    TempDir folder;
    const std::string path = pathIn(folder, "jk.lnk");
    writeFile(path, Lnk::serialize(existingShortcut()));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    LnkShortcutFiles().write(path, {"Z:\\g\\jk.exe", ""});

    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "the file was rewritten in place, not replaced";
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"jk.lnk"});
}

TEST(LnkShortcutFilesTest, AFailedSaveLeavesTheOldFileAsItWas) {
    TempDir folder;
    const std::string path = pathIn(folder, "jk.lnk");
    const Bytes original = Lnk::serialize(existingShortcut());
    writeFile(path, original);

    try {
        LnkShortcutFiles().write(path, {"Z:\\g\\bad|name.exe", ""});
        FAIL() << "saved a target Windows cannot name";
    } catch (const ShortcutError& error) {
        EXPECT_EQ(error.path(), path);
        EXPECT_NE(std::string(error.what()).find("bad|name.exe"), std::string::npos) << error.what();
    }
    EXPECT_EQ(readFile(path), original);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(LnkShortcutFilesTest, AFolderWeMayNotWriteGivesAClearErrorAndKeepsTheOldFile) {
    TempDir dir;
    const fs::path game = dir.folder("game");
    const std::string path = (game / "jk.lnk").string();
    const Bytes original = Lnk::serialize(existingShortcut());
    writeFile(path, original);
    dir.shareWithEveryone();
    fs::permissions(game, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    const bool refused = runUnprivileged([&path] {
        try {
            LnkShortcutFiles().write(path, {"Z:\\g\\jk.exe", ""});
            return false;
        } catch (const ShortcutError& error) {
            return std::string(error.what()).find("Permission denied") != std::string::npos;
        }
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(readFile(path), original);
    EXPECT_EQ(std::distance(fs::directory_iterator(game), fs::directory_iterator()), 1);
}

TEST(LnkShortcutFilesTest, RefusesAFileThatIsNotAShortcutAndLeavesItAlone) {
    TempDir folder;
    const std::string path = pathIn(folder, "jk.lnk");
    const Bytes notes = toBytes("my notes about the game, not a shortcut\n");
    writeFile(path, notes);
    LnkShortcutFiles shortcuts;
    const ShortcutLaunch launch{"Z:\\g\\jk.exe", ""};
    try {
        shortcuts.check(path, launch);
        FAIL() << "took a text file for a shortcut";
    } catch (const ShortcutError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
        EXPECT_NE(message.find("not a shortcut"), std::string::npos) << message;
        EXPECT_NE(message.find("Delete or rename it"), std::string::npos) << message;
    }
    EXPECT_EQ(readFile(path), notes);

    fs::create_directory(pathIn(folder, "folder.lnk"));
    EXPECT_THROW(shortcuts.write(pathIn(folder, "folder.lnk"), launch), ShortcutError);

    // A named pipe is refused at once: waiting for a writer would hold the whole program.
    const std::string pipe = pathIn(folder, "pipe.lnk");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(outcomeUnlessBlockedOn(pipe,
                                     [&]() -> std::string {
                                         try {
                                             shortcuts.check(pipe, launch);
                                             return "opened";
                                         } catch (const ShortcutError& error) {
                                             return error.reason();
                                         }
                                     }),
              "this is not a regular file, so it cannot be a shortcut");
}

TEST(LnkShortcutFilesTest, SavingIntoAMissingFolderFailsWithThePath) {
    TempDir folder;
    const std::string path = pathIn(folder, "missing/jk.lnk");
    try {
        LnkShortcutFiles().write(path, {"Z:\\g\\jk.exe", ""});
        FAIL() << "saved into a folder that does not exist";
    } catch (const ShortcutError& error) {
        EXPECT_EQ(error.path(), path);
        EXPECT_NE(std::string(error.what()).find("No such file or directory"), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
