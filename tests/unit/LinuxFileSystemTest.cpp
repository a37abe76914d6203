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

    EXPECT_EQ(sorted(files.listEntries(dir.folder() + "Mods/", EntryKinds::FilesAndFolders)),
              sorted({"...", "ModA", "readme.txt", "with blank & 'quote'", "file-link", "folder-link"}));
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

TEST_F(LinuxFileSystemTest, TellsWhatIsAtAPathMatchedAsListingsMatchIt) {
    dir.file("JK.EXE");
    dir.folder("Resource/Cog");
    dir.file(".hidden.txt");
    fs::create_symlink(dir.path() / "Resource", dir.path() / "folder-link");
    fs::create_symlink(dir.path() / "JK.EXE", dir.path() / "file-link");
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");
    ::mkfifo((dir.path() / "pipe").c_str(), 0600);
    const std::string game = dir.folder();

    const std::pair<std::string, EntryKind> cases[] = {
        {game + "jk.exe", EntryKind::File},
        {game + "RESOURCE/cog", EntryKind::Folder},
        {game + "resource/COG/", EntryKind::Folder},
        {game, EntryKind::Folder},
        {game + ".hidden.txt", EntryKind::File}, // hidden from listings, yet there
        {game + "FOLDER-LINK", EntryKind::Folder},
        {game + "file-link", EntryKind::File},
        {game + "dangling", EntryKind::None},
        {game + "pipe", EntryKind::Other},
        {game + "jk.exe/", EntryKind::None}, // a file is no folder
        {game + "missing", EntryKind::None},
        {game + "missing/jk.exe", EntryKind::None},
        {"", EntryKind::None},
    };
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(files.kindAt(path), kind) << path;
}

TEST_F(LinuxFileSystemTest, ListsEveryFolderToBrowseHiddenOnesAndLinksIncluded) {
    dir.folder("Games/JK");
    dir.folder("Games/.wine");
    dir.folder("Games/back\\slash");
    dir.file("Games/readme.txt");
    fs::create_symlink(dir.path() / "Games/JK", dir.path() / "Games/jk-link");
    fs::create_symlink(dir.path() / "Games/readme.txt", dir.path() / "Games/file-link");
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "Games/dangling");

    const std::vector<std::string> expected{".wine", "JK", "back\\slash", "jk-link"};
    EXPECT_EQ(sorted(files.listFolders(dir.folder() + "Games")), expected);
    EXPECT_EQ(sorted(files.listFolders(dir.folder() + "GAMES/")), expected);
    EXPECT_EQ(files.listFolders(dir.folder() + "Games/readme.txt"), std::vector<std::string>{});
    EXPECT_EQ(files.listFolders(dir.folder() + "missing"), std::vector<std::string>{});
}

TEST_F(LinuxFileSystemTest, RelativePathsStartInTheWorkingFolder) {
    dir.folder("Mods/ModA");
    const auto previous = fs::current_path();
    fs::current_path(dir.path());
    const auto names = files.listEntries("mods/", EntryKinds::FilesAndFolders);
    fs::current_path(previous);
    EXPECT_EQ(sorted(names), sorted({"ModA"}));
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
              sorted({"a.cog", "dir.cog"}));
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

TEST_F(LinuxFileSystemTest, SameContentComparesBytesWhereverTheSizesAgree) {
    std::string big(200 * 1024, 'b');
    std::string bigButLast = big;
    bigButLast.back() = 'c'; // past the first read of either file
    dir.file("a/same.cog", "force");
    dir.file("b/SAME.COG", "force");
    dir.file("b/other.cog", "forcE");
    dir.file("b/longer.cog", "force!");
    dir.file("a/big.mat", big);
    dir.file("b/big.mat", big);
    dir.file("b/bigButLast.mat", bigButLast);
    dir.file("a/empty.cog", "");
    dir.file("b/empty.cog", "");
    dir.folder("b/folder.cog");
    fs::create_symlink(dir.path() / "a/same.cog", dir.path() / "b/link.cog");
    ::mkfifo((dir.path() / "b/pipe.cog").c_str(), 0600);
    struct Case {
        const char* first;
        const char* second;
        bool same;
    };
    for (const Case& c : {Case{"a/same.cog", "b/same.cog", true},
                          {"a/same.cog", "b/other.cog", false},
                          {"a/same.cog", "b/longer.cog", false},
                          {"a/big.mat", "b/big.mat", true},
                          {"a/big.mat", "b/bigButLast.mat", false},
                          {"a/empty.cog", "b/empty.cog", true},
                          {"a/same.cog", "b/link.cog", true},
                          {"a/same.cog", "b/missing.cog", false},
                          {"a/same.cog", "b/folder.cog", false},
                          {"a/empty.cog", "b/pipe.cog", false}}) {
        SCOPED_TRACE(std::string(c.first) + " against " + c.second);
        EXPECT_EQ(files.sameContent(dir.folder() + c.first, dir.folder() + c.second), c.same);
        EXPECT_EQ(files.sameContent(dir.folder() + c.second, dir.folder() + c.first), c.same);
    }
}

TEST_F(LinuxFileSystemTest, MoveFileRenamesAndNeverReplaces) {
    dir.file("Resource/Cog/mine.cog", "mine");
    dir.file("Resource/Cog/taken.cog", "moving");
    dir.file("Resource/Backup/TAKEN.COG", "already there");
    dir.folder("Resource/Cog/folder.cog");

    files.moveFile(dir.folder() + "resource/cog/MINE.cog", dir.folder() + "Resource/Backup/mine.cog");
    EXPECT_EQ(contentOf(dir.path() / "Resource/Backup/mine.cog"), "mine");
    EXPECT_FALSE(fs::exists(dir.path() / "Resource/Cog/mine.cog"));

    for (const char* refused : {"taken.cog", "folder.cog", "missing.cog"}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(files.moveFile(dir.folder() + "Resource/Cog/" + refused,
                                    dir.folder() + "Resource/Backup/" + refused),
                     FileSystemError);
    }
    EXPECT_EQ(contentOf(dir.path() / "Resource/Backup/TAKEN.COG"), "already there");
    EXPECT_EQ(contentOf(dir.path() / "Resource/Cog/taken.cog"), "moving");
    EXPECT_THROW(files.moveFile(dir.folder() + "Resource/Cog/taken.cog", dir.folder() + "No/taken.cog"),
                 FileSystemError);
}

TEST_F(LinuxFileSystemTest, DeleteFileRemovesOnePlainFileOrLink) {
    dir.file("Resource/Cog/a.cog");
    dir.file("outside.cog", "precious");
    dir.folder("Resource/Cog/folder.cog");
    fs::create_symlink(dir.path() / "outside.cog", dir.path() / "Resource/Cog/link.cog");

    files.deleteFile(dir.folder() + "Resource/Cog/A.COG");
    files.deleteFile(dir.folder() + "Resource/Cog/link.cog");
    EXPECT_THROW(files.deleteFile(dir.folder() + "Resource/Cog/folder.cog"), FileSystemError);
    EXPECT_THROW(files.deleteFile(dir.folder() + "Resource/Cog/missing.cog"), FileSystemError);

    EXPECT_EQ(sorted(files.listEntries(dir.folder() + "Resource/Cog/", EntryKinds::FilesAndFolders)),
              sorted({"folder.cog"}));
    EXPECT_EQ(contentOf(dir.path() / "outside.cog"), "precious");
}

TEST_F(LinuxFileSystemTest, OwnLeftoversAreOurHiddenPlainFilesOnly) {
    dir.file("Resource/Cog/.oxbrindle-copy-Ab12Cd", "");
    dir.file("Resource/Cog/.oxbrindle-copy-Xy34Zw", "half a cog");
    dir.file("Resource/Cog/.hidden.cog", "the player's");
    dir.file("Resource/Cog/oxbrindle-copy-visible", "the player's");
    dir.file("Resource/Cog/.oxbrindle-folder/inside.cog", "the player's");
    dir.file("outside", "precious");
    fs::create_symlink(dir.path() / "outside", dir.path() / "Resource/Cog/.oxbrindle-link");

    files.removeOwnLeftovers(dir.folder() + "resource/cog/");
    files.removeOwnLeftovers(dir.folder() + "Missing/");

    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path() / "Resource/Cog"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(sorted(left),
              sorted({".hidden.cog", "oxbrindle-copy-visible", ".oxbrindle-folder", ".oxbrindle-link"}));
    EXPECT_EQ(contentOf(dir.path() / "outside"), "precious");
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
