#include "linux/LinuxFileSystem.h"

#include "core/content/WindowsNames.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

class LinuxFileSystemTest : public ::testing::Test {
protected:
    TempDir dir;
    LinuxFileSystem files;
};

TEST_F(LinuxFileSystemTest, ListsWhatAWindowsProgramWouldSee) {
    dir.folder("Mods/ModA");
    dir.folder("Mods/...");
    dir.folder("Mods/.git");
    dir.file("Mods/readme.txt");
    dir.file("Mods/.hidden.txt");
    dir.file("Mods/back\\slash");
    dir.file("Mods/with blank & 'quote'");
    fs::create_symlink(dir.path() / "Mods/readme.txt", dir.path() / "Mods/file-link");
    fs::create_symlink(dir.path() / "Mods/ModA", dir.path() / "Mods/folder-link");
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "Mods/dangling");
    ::mkfifo((dir.path() / "Mods/pipe").c_str(), 0600);

    EXPECT_EQ(
        sorted(files.listEntries(dir.folder() + "Mods/", EntryKinds::FilesAndFolders)),
        sorted({".", "..", "...", "ModA", "readme.txt", "with blank & 'quote'", "file-link", "folder-link"}));
    EXPECT_EQ(sorted(files.listEntries(dir.folder() + "Mods/", EntryKinds::Files)),
              sorted({"readme.txt", "with blank & 'quote'", "file-link"}));
}

TEST_F(LinuxFileSystemTest, FindsEachPathComponentIgnoringLetterCase) {
    dir.file("JK.EXE");
    dir.file("resource/cog/X.COG");
    dir.file("resource/Other/y.cog");
    const std::string game = dir.folder();

    struct Case {
        std::string path;
        EntryKinds kinds;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {game + "jk.exe", EntryKinds::Files, {"JK.EXE"}},
        {game + "Jk.Exe", EntryKinds::FilesAndFolders, {"JK.EXE"}},
        {game + "RESOURCE/COG/", EntryKinds::Files, {"X.COG"}},
        {game + "Resource/Cog", EntryKinds::FilesAndFolders, {"cog"}},
        {game + "resource/cog", EntryKinds::Files, {}}, // a folder, and only files were asked for
        {game + "Mods/", EntryKinds::FilesAndFolders, {}},
        {game + "Mods", EntryKinds::FilesAndFolders, {}},
        {game + "jk.exe/", EntryKinds::Files, {}}, // a file is no folder to list
    };
    for (const Case& c : cases)
        EXPECT_EQ(files.listEntries(c.path, c.kinds), c.expected) << c.path;
}

TEST_F(LinuxFileSystemTest, RelativePathsStartInTheWorkingFolder) {
    dir.folder("Mods/ModA");
    const auto previous = fs::current_path();
    fs::current_path(dir.path());
    const auto names = files.listEntries("mods/", EntryKinds::FilesAndFolders);
    fs::current_path(previous);
    EXPECT_EQ(sorted(names), sorted({".", "..", "ModA"}));
}

TEST_F(LinuxFileSystemTest, AnUnreadableFolderFailsWithItsPathAndReason) {
    dir.folder("Mods/ModA");
    dir.shareWithEveryone();
    fs::permissions(dir.path() / "Mods", fs::perms::none);
    const std::string path = dir.folder() + "Mods/";
    EXPECT_TRUE(runUnprivileged([&] {
        try {
            LinuxFileSystem().listEntries(path, EntryKinds::FilesAndFolders);
        } catch (const FileSystemError& failure) {
            const std::string text = failure.what();
            return text.find(path) != std::string::npos &&
                   text.find("Permission denied") != std::string::npos;
        }
        return false;
    }));
}

TEST_F(LinuxFileSystemTest, DeleteMatchingRemovesOnlyMatchingPlainFiles) {
    dir.file("Resource/Cog/a.cog");
    dir.file("Resource/Cog/B.COG");
    dir.file("Resource/Cog/keep.txt");
    dir.file("Resource/Cog/.hidden.cog");
    dir.folder("Resource/Cog/folder.cog");
    dir.file("outside.cog", "precious");
    fs::create_symlink(dir.path() / "outside.cog", dir.path() / "Resource/Cog/link.cog");

    files.deleteMatching(dir.folder() + "resource/cog/*.cog");

    EXPECT_EQ(sorted(files.listEntries(dir.folder() + "Resource/Cog/", EntryKinds::FilesAndFolders)),
              sorted({".", "..", "keep.txt", "folder.cog"}));
    EXPECT_TRUE(fs::exists(dir.path() / "Resource/Cog/.hidden.cog"));
    EXPECT_EQ(contentOf(dir.path() / "outside.cog"), "precious"); // the link went, not its target
}

TEST_F(LinuxFileSystemTest, DeleteMatchingFailsWhenNothingMatches) {
    dir.file("Resource/Cog/keep.txt");
    EXPECT_THROW(files.deleteMatching(dir.folder() + "Resource/Cog/*.cog"), FileSystemError);
    EXPECT_THROW(files.deleteMatching(dir.folder() + "Missing/*.cog"), FileSystemError);
    EXPECT_TRUE(fs::exists(dir.path() / "Resource/Cog/keep.txt"));
}

TEST_F(LinuxFileSystemTest, CopyReplacingReplacesTheFileTheGameWouldSee) {
    dir.file("Cogs/Pack/force.cog", "new");
    dir.file("Resource/Cog/FORCE.COG", "old");
    dir.file("Cogs/Pack/fresh.cog", "fresh");

    files.copyReplacing(dir.folder() + "Cogs/Pack/force.cog", dir.folder() + "Resource/Cog/force.cog");
    files.copyReplacing(dir.folder() + "cogs/pack/FRESH.cog", dir.folder() + "resource/cog/fresh.cog");

    EXPECT_EQ(sorted(files.listEntries(dir.folder() + "Resource/Cog/", EntryKinds::Files)),
              sorted({"FORCE.COG", "fresh.cog"}));
    EXPECT_EQ(contentOf(dir.path() / "Resource/Cog/FORCE.COG"), "new");
    EXPECT_EQ(contentOf(dir.path() / "Resource/Cog/fresh.cog"), "fresh");
}

TEST_F(LinuxFileSystemTest, CopyReplacingCopiesLargeFilesWhole) {
    std::string big(3 * 1024 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 31 % 251);
    dir.file("Cogs/Pack/big.cog", big);
    dir.folder("Resource/Cog");
    files.copyReplacing(dir.folder() + "Cogs/Pack/big.cog", dir.folder() + "Resource/Cog/big.cog");
    EXPECT_EQ(contentOf(dir.path() / "Resource/Cog/big.cog"), big);
}

TEST_F(LinuxFileSystemTest, CopyReplacingFailuresLeaveTheDestinationAsItWas) {
    dir.file("Cogs/Pack/a.cog", "new");
    dir.file("Resource/Cog/a.cog", "old");
    dir.folder("Resource/Cog/dir.cog");

    EXPECT_THROW(
        files.copyReplacing(dir.folder() + "Cogs/Pack/missing.cog", dir.folder() + "Resource/Cog/a.cog"),
        FileSystemError);
    EXPECT_THROW(files.copyReplacing(dir.folder() + "Cogs/Pack/a.cog", dir.folder() + "No/Such/a.cog"),
                 FileSystemError);
    EXPECT_THROW(files.copyReplacing(dir.folder() + "Cogs/Pack/a.cog", dir.folder() + "Resource/Cog/dir.cog"),
                 FileSystemError);
    EXPECT_THROW(files.copyReplacing(dir.folder() + "Cogs/Pack", dir.folder() + "Resource/Cog/p.cog"),
                 FileSystemError);
    dir.shareWithEveryone();
    fs::permissions(dir.path() / "Resource/Cog", fs::perms::owner_read | fs::perms::owner_exec |
                                                     fs::perms::others_read | fs::perms::others_exec);
    EXPECT_TRUE(runUnprivileged([&] {
        try {
            LinuxFileSystem().copyReplacing(dir.folder() + "Cogs/Pack/a.cog",
                                            dir.folder() + "Resource/Cog/a.cog");
        } catch (const FileSystemError&) {
            return true;
        }
        return false;
    })) << "copying into a read-only folder did not fail";
    EXPECT_EQ(contentOf(dir.path() / "Resource/Cog/a.cog"), "old");
    // No half-written copies are left behind.
    EXPECT_EQ(sorted(files.listEntries(dir.folder() + "Resource/Cog/", EntryKinds::FilesAndFolders)),
              sorted({".", "..", "a.cog", "dir.cog"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "Resource/Cog"), fs::directory_iterator()),
              2);
}

TEST_F(LinuxFileSystemTest, MakeFolderCreatesOneFolderWhoseParentExists) {
    files.makeFolder(dir.folder() + "Mods");
    EXPECT_TRUE(fs::is_directory(dir.path() / "Mods"));
    EXPECT_THROW(files.makeFolder(dir.folder() + "MODS"), FileSystemError);
    EXPECT_THROW(files.makeFolder(dir.folder() + "a/b"), FileSystemError);
    dir.file("Plain");
    EXPECT_THROW(files.makeFolder(dir.folder() + "plain"), FileSystemError);
}

TEST(WindowsNamesTest, ComparesAndMatchesIgnoringCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"X.COG", "*.cog", true},
        {"force.cog", "*.cog", true},
        {"force.cog.bak", "*.cog", false},
        {"cog", "*.cog", false},
        {".cog", "*.cog", true},
        {"a.cog", "?.COG", true},
        {"ab.cog", "?.cog", false},
        {"ÄRGER.cog", "ärger.*", true},
        {"\xff\xfe.cog", "\xff*", true},
        {"\xff\xfe.cog", "\xfe*", false},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*a*a*c", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowsNames::matchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;

    EXPECT_TRUE(WindowsNames::equalIgnoringCase("Jedi Knight Ünïcode", "JEDI KNIGHT ÜNÏCODE"));
    EXPECT_FALSE(WindowsNames::equalIgnoringCase("mods", "mods2"));
    EXPECT_FALSE(WindowsNames::equalIgnoringCase("a\xff", "A\xfe"));
}

} // namespace
