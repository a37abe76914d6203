#include "linux/LinuxFileSystem.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class UnpackFolderTest : public ::testing::Test {
protected:
    TempDir dir;
    LinuxFileSystem files;
};

// Everything below folder, links as links, relative to it.
std::set<std::string> treeOf(const fs::path& folder) {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        paths.insert(entry.path().lexically_relative(folder).string());
    return paths;
}

TEST_F(UnpackFolderTest, MakesFreshHiddenFoldersWithTheUsualPermissions) {
    const mode_t previous = ::umask(022);
    const std::string first = files.makeUnpackFolder(dir.folder());
    const std::string second = files.makeUnpackFolder(dir.path().string());
    ::umask(previous);

    EXPECT_NE(first, second);
    for (const std::string& made : {first, second}) {
        EXPECT_EQ(fs::path(made).parent_path(), dir.path());
        EXPECT_TRUE(fs::path(made).filename().string().starts_with(".oxbrindle-unpack-")) << made;
        EXPECT_TRUE(fs::is_empty(made));
        EXPECT_EQ(fs::status(made).permissions(), fs::perms(0755));
    }
    EXPECT_THROW(files.makeUnpackFolder(dir.folder() + "missing/"), FileSystemError);
}

TEST_F(UnpackFolderTest, RemovesADeepTreeButNothingItsLinksPointTo) {
    dir.file("outside/keep.txt");
    const std::string unpack = files.makeUnpackFolder(dir.folder());
    fs::path deep = unpack;
    for (int level = 0; level < 60; ++level) {
        deep /= "level";
        fs::create_directories(deep);
        std::ofstream(deep / "file.txt") << "x";
    }
    fs::create_directory_symlink(dir.path() / "outside", fs::path(unpack) / "to-folder");
    fs::create_symlink(dir.path() / "outside/keep.txt", deep / "to-file");
    ::mkfifo((fs::path(unpack) / "pipe").c_str(), 0600);

    files.removeUnpackFolder(unpack + "/");

    EXPECT_FALSE(fs::exists(fs::symlink_status(unpack)));
    EXPECT_EQ(treeOf(dir.path()), (std::set<std::string>{"outside", "outside/keep.txt"}));
}

TEST_F(UnpackFolderTest, RemovesOnlyFoldersNamedAsItsOwn) {
    dir.file("Mods/Aardvark/a.gob");
    fs::create_directory_symlink(dir.path() / "Mods", dir.path() / ".oxbrindle-unpack-link");

    EXPECT_THROW(files.removeUnpackFolder(dir.folder() + "Mods/Aardvark"), FileSystemError);
    EXPECT_THROW(files.removeUnpackFolder(dir.folder() + ".oxbrindle-unpack-link"), FileSystemError);

    EXPECT_EQ(treeOf(dir.path()), (std::set<std::string>{".oxbrindle-unpack-link", "Mods", "Mods/Aardvark",
                                                         "Mods/Aardvark/a.gob"}));
}

TEST_F(UnpackFolderTest, TheLeftoverSweepTakesUnpackFoldersAndLeavesWhatTheirLinksPointTo) {
    dir.file("outside/keep.txt");
    dir.file("Mods/Aardvark/a.gob");
    dir.file(".oxbrindle-unpack-Ab12Cd/episode/level.jkl");
    dir.file(".oxbrindle-shortcut-Xy34Zw");
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / ".oxbrindle-unpack-Ab12Cd/escape");
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / ".oxbrindle-unpack-notours");

    files.removeOwnLeftovers(dir.folder());

    EXPECT_EQ(treeOf(dir.path()),
              (std::set<std::string>{".oxbrindle-unpack-notours", "Mods", "Mods/Aardvark",
                                     "Mods/Aardvark/a.gob", "outside", "outside/keep.txt"}));
}

TEST_F(UnpackFolderTest, MovesAFolderOnlyWhereNothingIsInAnyLetterCase) {
    dir.file("Mods/aardvark/old.gob");
    const std::string unpack = files.makeUnpackFolder(dir.folder());
    std::ofstream(fs::path(unpack) / "new.gob") << "new";

    EXPECT_THROW(files.moveFolder(unpack, dir.folder() + "Mods/Aardvark"), FileSystemError);
    EXPECT_THROW(files.moveFolder(unpack, dir.folder() + "missing/Aardvark"), FileSystemError);
    EXPECT_THROW(files.moveFolder(dir.folder() + "Mods/aardvark/old.gob", dir.folder() + "Mods/Old"),
                 FileSystemError);
    EXPECT_TRUE(fs::exists(fs::path(unpack) / "new.gob"));

    files.moveFolder(unpack, dir.folder() + "mods/Aardvark (2)");

    EXPECT_EQ(treeOf(dir.path()), (std::set<std::string>{"Mods", "Mods/aardvark", "Mods/aardvark/old.gob",
                                                         "Mods/Aardvark (2)", "Mods/Aardvark (2)/new.gob"}));
}

TEST_F(UnpackFolderTest, TellsTheFreeSpaceOfTheDiskAFolderIsOn) {
    EXPECT_GT(files.freeBytes(dir.folder()), 0U);
    EXPECT_THROW(files.freeBytes(dir.folder() + "missing/"), FileSystemError);
}

} // namespace
