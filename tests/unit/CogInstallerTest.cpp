#include "core/content/CogInstaller.h"

#include "linux/LinuxFileSystem.h"
#include "support/CapturedMessages.h"
#include "support/FolderSnapshot.h"
#include "support/TempDir.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs work in a child process that may write at most limit bytes to any one file, as a full disk
// would stop it; false when work did not return true.
bool withFileSizeLimit(rlim_t limit, const std::function<bool()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &cap);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

constexpr char Backup[] = "Cog backup 2026-12-13 06-05-00";

bool mentions(const std::vector<std::string>& problems, const std::string& part) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& problem) { return problem.find(part) != std::string::npos; });
}

class CogInstallerTest : public ::testing::Test {
protected:
    CogInstaller::Outcome install(const std::vector<std::string>& packs) {
        return CogInstaller::installPacks(files, GameFolder(game.folder()), packs, Backup);
    }
    std::map<std::string, std::string> cogFolder() const { return snapshot(game.path() / "Resource/Cog"); }
    std::map<std::string, std::string> backupFolder(const std::string& name = Backup) const {
        return snapshot(game.path() / "Resource" / name);
    }
    std::map<std::string, std::string> outsideResource() const {
        return snapshot(game.path(), game.path() / "Resource");
    }

    TempDir game;
    LinuxFileSystem files;
};

TEST_F(CogInstallerTest, ClearsTheCogFilesThenCopiesEveryPlainFileOfTheTickedPacksInListOrder) {
    game.file("Resource/Cog/keep.txt", "keep");
    game.file("Resource/Cog/Tex.MAT", "old texture");
    game.file("Resource/Cog/folder.cog/inside.cog", "inside");
    game.file("Cogs/A/a.cog", "A's a");
    game.file("Cogs/A/tex.mat", "A's texture");
    game.file("Cogs/B/a.cog", "B's a");
    game.file("Cogs/B/b.cog", "B's b");
    game.file("Cogs/B/Force.cog", "B's force");
    game.file("Cogs/C/FORCE.COG", "C's force");
    game.file("Cogs/Unticked/u.cog", "u");
    const auto outside = outsideResource();

    const std::map<std::string, std::string> expected = {
        {"Force.cog", "C's force"}, // one file for both letter cases, holding the lower pack's
        {"Tex.MAT", "A's texture"}, // replaced under the name it had
        {"a.cog", "B's a"},         // the lower pack wins
        {"b.cog", "B's b"},
        {"folder.cog", "folder"}, // folders are not deleted
        {"folder.cog/inside.cog", "inside"},
        {"keep.txt", "keep"}, // only .cog files are cleared
    };
    std::map<std::string, fs::file_time_type> firstCopies;
    for (const char* round : {"first launch", "a second launch with the same ticks"}) {
        SCOPED_TRACE(round);
        const CogInstaller::Outcome outcome = install({"A", "B", "C"});
        EXPECT_EQ(cogFolder(), expected);
        EXPECT_TRUE(outcome.problems.empty());
        EXPECT_TRUE(outcome.movedFiles.empty()) << "every .cog there is a pack's";
        std::map<std::string, fs::file_time_type> copies;
        for (const char* cog : {"Force.cog", "a.cog", "b.cog"})
            copies[cog] = fs::last_write_time(game.path() / "Resource/Cog" / cog);
        if (firstCopies.empty()) {
            firstCopies = copies;
            // Set back, so a copy made again now would show.
            for (const auto& [cog, time] : copies)
                fs::last_write_time(game.path() / "Resource/Cog" / cog, time - std::chrono::hours(1));
            for (auto& [cog, time] : firstCopies)
                time -= std::chrono::hours(1);
        } else {
            EXPECT_EQ(copies, firstCopies) << "cogs already in place were copied again";
        }
    }
    EXPECT_EQ(outsideResource(), outside);

    install({});
    EXPECT_EQ(cogFolder(), (std::map<std::string, std::string>{{"Tex.MAT", "A's texture"},
                                                               {"folder.cog", "folder"},
                                                               {"folder.cog/inside.cog", "inside"},
                                                               {"keep.txt", "keep"}}));
    EXPECT_EQ(snapshot(game.path() / "Resource"),
              (std::map<std::string, std::string>{{"Cog", "folder"},
                                                  {"Cog/Tex.MAT", "A's texture"},
                                                  {"Cog/folder.cog", "folder"},
                                                  {"Cog/folder.cog/inside.cog", "inside"},
                                                  {"Cog/keep.txt", "keep"}}))
        << "no backup folder when nothing was moved";
}

TEST_F(CogInstallerTest, CogsNoPackCouldMakeAgainAreMovedBesideTheFolderNotDeleted) {
    const std::string big(100 * 1024, 'b');
    std::string bigButLast = big;
    bigButLast.back() = 'c';
    game.file("Cogs/Ticked/new.cog", "new");
    game.file("Cogs/Ticked/edited.cog", "as shipped");
    game.file("Cogs/Ticked/big.cog", big);
    game.file("Cogs/Unticked/FROMPACK.COG", "as shipped");
    game.file("Cogs/Unreadable/locked.cog", "locked");
    game.file("Cogs/readme.cog", "a plain file in Cogs/ is no pack");
    // What a launch with Unticked ticked left behind, and what the player put in by hand.
    game.file("Resource/Cog/frompack.cog", "as shipped");
    game.file("Resource/Cog/mine.cog", "hand made");
    game.file("Resource/Cog/edited.cog", "as the player changed it");
    game.file("Resource/Cog/big.cog", bigButLast);
    game.file("Resource/Cog/renamed.cog", "as shipped"); // the bytes of a pack's file under no pack's name
    game.file("Resource/Cog/locked.cog", "locked");
    game.file("Resource/Cog/readme.cog", "a plain file in Cogs/ is no pack");
    fs::permissions(game.path() / "Cogs/Unreadable", fs::perms::none);
    game.shareWithEveryone();
    fs::permissions(game.path() / "Cogs/Unreadable", fs::perms::none);
    const std::string folder = game.folder();

    // Unprivileged, so that the locked pack cannot be read also where the tests run as root.
    EXPECT_TRUE(runUnprivileged([&folder] {
        LinuxFileSystem unprivileged;
        const auto outcome = CogInstaller::installPacks(unprivileged, GameFolder(folder), {"Ticked"}, Backup);
        return outcome.problems.empty() && outcome.backupFolder == folder + "Resource/" + Backup + "/" &&
               outcome.movedFiles.size() == 6;
    }));

    EXPECT_EQ(cogFolder(), (std::map<std::string, std::string>{
                               {"big.cog", big}, {"edited.cog", "as shipped"}, {"new.cog", "new"}}));
    EXPECT_EQ(backupFolder(),
              (std::map<std::string, std::string>{{"big.cog", bigButLast},
                                                  {"edited.cog", "as the player changed it"},
                                                  {"locked.cog", "locked"},
                                                  {"mine.cog", "hand made"},
                                                  {"readme.cog", "a plain file in Cogs/ is no pack"},
                                                  {"renamed.cog", "as shipped"}}));
    EXPECT_FALSE(fs::exists(game.path() / "Cogs" / Backup)) << "a backup is never offered as a pack";
}

TEST_F(CogInstallerTest, ABackupFolderNameAlreadyTakenGetsANumber) {
    game.file(std::string("Resource/") + Backup + "/earlier.cog", "earlier");
    game.file(std::string("Resource/") + Backup + " (2)", "a file");
    game.file("Resource/Cog/mine.cog", "mine");

    const CogInstaller::Outcome outcome = install({});

    EXPECT_EQ(outcome.backupFolder, game.folder() + "Resource/" + Backup + " (3)/");
    EXPECT_EQ(outcome.movedFiles, std::vector<std::string>{"mine.cog"});
    EXPECT_EQ(backupFolder(std::string(Backup) + " (3)"),
              (std::map<std::string, std::string>{{"mine.cog", "mine"}}));
    EXPECT_EQ(backupFolder(), (std::map<std::string, std::string>{{"earlier.cog", "earlier"}}));
}

TEST_F(CogInstallerTest, TheBackupFolderIsNamedWhereItIsInTheFoldersOwnLetterCase) {
    game.file("resource/COG/mine.cog", "mine"); // as some installers spell them
    const CogInstaller::Outcome outcome = install({});
    const std::string backup = game.folder() + "resource/" + Backup + "/";
    EXPECT_EQ(outcome.backupFolder, backup);
    EXPECT_TRUE(fs::is_regular_file(backup + "mine.cog"));
}

TEST_F(CogInstallerTest, CopiesOnlyVisiblePlainFilesOfAPackAndTheFilesItsLinksPointTo) {
    game.folder("Resource/Cog");
    game.file("Cogs/A/plain.cog", "plain");
    game.file("Cogs/A/.hidden.cog", "hidden");
    game.file("Cogs/A/sub/inner.cog", "inner");
    game.file("elsewhere/target.cog", "target");
    fs::create_symlink(game.path() / "elsewhere/target.cog", game.path() / "Cogs/A/linked.cog");
    fs::create_symlink(game.path() / "elsewhere", game.path() / "Cogs/A/folder-link.cog");
    fs::create_symlink(game.path() / "nowhere", game.path() / "Cogs/A/dangling.cog");
    ::mkfifo((game.path() / "Cogs/A/pipe.cog").c_str(), 0600);
    const auto outside = outsideResource();

    install({"A"});

    EXPECT_EQ(cogFolder(),
              (std::map<std::string, std::string>{{"linked.cog", "target"}, {"plain.cog", "plain"}}));
    EXPECT_FALSE(fs::is_symlink(game.path() / "Resource/Cog/linked.cog"))
        << "the content is copied, not the link";
    EXPECT_EQ(outsideResource(), outside);
}

TEST_F(CogInstallerTest, PacksThatAreGoneOrNoFoldersAreNamedAndOddNamesCopiedByteForByte) {
    game.folder("Resource/Cog");
    game.file("Cogs/readme.txt", "a plain file in Cogs/");
    fs::create_symlink("Loop", game.path() / "Cogs/Loop"); // listing it fails
    const std::string odd = "Odd 'pack' \"\xFF\"";
    game.file("Cogs/" + odd + "/my cog.cog", "blank");
    game.file("Cogs/" + odd + "/it's \"quoted\".cog", "quotes");
    game.file("Cogs/" + odd + "/\xFE\xFF.cog", "not UTF-8");
    game.file("Cogs/Last/last.cog", "last");
    const auto outside = outsideResource();

    const CogInstaller::Outcome outcome = install({"Gone", "readme.txt", "Loop", odd, "Last"});

    EXPECT_EQ(cogFolder(), (std::map<std::string, std::string>{{"\xFE\xFF.cog", "not UTF-8"},
                                                               {"it's \"quoted\".cog", "quotes"},
                                                               {"last.cog", "last"},
                                                               {"my cog.cog", "blank"}}));
    EXPECT_EQ(outsideResource(), outside);
    ASSERT_EQ(outcome.problems.size(), 3u);
    for (const std::string pack : {"Gone", "readme.txt", "Loop"})
        EXPECT_TRUE(mentions(outcome.problems, "Cogs/" + pack + "/")) << pack;
}

TEST_F(CogInstallerTest, AMissingCogFolderIsMadeWhenAPackIsTicked) {
    game.file("Cogs/A/a.cog", "a");
    for (const bool withResource : {true, false}) {
        SCOPED_TRACE(withResource ? "Resource there" : "no Resource either");
        fs::remove_all(game.path() / "Resource");
        if (withResource)
            game.file("Resource/other.cog", "not ours");
        const auto outside = outsideResource();

        install({});
        EXPECT_EQ(fs::exists(game.path() / "Resource/Cog"), false) << "nothing to install, nothing made";

        const CogInstaller::Outcome outcome = install({"A"});
        EXPECT_TRUE(outcome.problems.empty());
        EXPECT_EQ(cogFolder(), (std::map<std::string, std::string>{{"a.cog", "a"}}));
        EXPECT_EQ(outsideResource(), outside);
    }
}

TEST_F(CogInstallerTest, WhatCouldNotBeInstalledIsNamedWithTheReason) {
    game.file("Cogs/A/a.cog", "a");
    game.file("Cogs/A/b.cog", "b");

    game.file("Resource/Cog", "a file where the folder belongs");
    CogInstaller::Outcome outcome = install({"A"});
    EXPECT_EQ(outcome.problems,
              std::vector<std::string>{"'" + game.folder() +
                                       "Resource/Cog' is a file, not a folder: no cog can be installed"});
    EXPECT_EQ(contentOf(game.path() / "Resource/Cog"), "a file where the folder belongs");

    fs::remove(game.path() / "Resource/Cog");
    game.file("Resource/Cog/a.cog/keep.txt", "a folder in the way");
    outcome = install({"A"});
    EXPECT_EQ(cogFolder(),
              (std::map<std::string, std::string>{
                  {"a.cog", "folder"}, {"a.cog/keep.txt", "a folder in the way"}, {"b.cog", "b"}}));
    ASSERT_EQ(outcome.problems.size(), 1u);
    EXPECT_TRUE(mentions(outcome.problems, "Resource/Cog/a.cog")) << outcome.problems[0];
}

TEST_F(CogInstallerTest, AReadOnlyCogFolderKeepsEverythingAndSaysSo) {
    // A game installed read-only, where not even a backup folder can be made beside Resource/Cog;
    // and one where the backup folder can be made, but nothing can be moved into it.
    const std::vector<std::vector<const char*>> cases = {{"Resource", "Resource/Cog"}, {"Resource/Cog"}};
    for (const auto& readOnly : cases) {
        SCOPED_TRACE(readOnly.size() == 2 ? "Resource read-only" : "Resource writable");
        TempDir gameDir;
        gameDir.file("Resource/Cog/old.cog", "old");
        gameDir.file("Resource/Cog/tex.mat", "old texture");
        gameDir.file("Cogs/A/new.cog", "new");
        gameDir.file("Cogs/A/tex.mat", "new texture");
        gameDir.file("Cogs/B/unreadable.cog", "locked");
        gameDir.shareWithEveryone();
        for (const char* folder : readOnly)
            fs::permissions(gameDir.path() / folder, fs::perms::owner_read | fs::perms::owner_exec |
                                                         fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(gameDir.path() / "Cogs/B/unreadable.cog", fs::perms::none);
        const auto before = snapshot(gameDir.path(), gameDir.path() / "Cogs/B");
        const std::string folder = gameDir.folder();
        const bool noBackupFolder = readOnly.size() == 2;

        EXPECT_TRUE(runUnprivileged([&] {
            LinuxFileSystem unprivileged;
            const auto outcome =
                CogInstaller::installPacks(unprivileged, GameFolder(folder), {"A", "B"}, Backup);
            // old.cog stays, and none of the three pack files is copied.
            EXPECT_EQ(outcome.problems.size(), noBackupFolder ? 5u : 4u);
            EXPECT_EQ(mentions(outcome.problems, "Cannot create folder"), noBackupFolder);
            for (const char* name : {"old.cog", "new.cog", "tex.mat", "unreadable.cog"})
                EXPECT_TRUE(mentions(outcome.problems, name)) << name;
            EXPECT_EQ(outcome.backupFolder, "") << "nothing was moved there";
            return !::testing::Test::HasFailure();
        }));
        // Also no empty backup folder left behind.
        EXPECT_EQ(snapshot(gameDir.path(), gameDir.path() / "Cogs/B"), before);
    }
}

TEST_F(CogInstallerTest, ACopyCutShortLeavesNoPartOfItAndTheReplacedFileWhole) {
    const std::string big(256 * 1024, 'n');
    game.file("Resource/Cog/tex.mat", "old texture");
    game.file("Cogs/A/tex.mat", big);
    game.file("Cogs/A/new.mat", big);
    game.file("Cogs/A/small.cog", "small");
    // Installed before, as it is: the failing copy of it needed no copy at all.
    game.file("Cogs/A/same.mat", big);
    game.file("Resource/Cog/SAME.MAT", big);
    const std::string folder = game.folder();

    EXPECT_TRUE(withFileSizeLimit(64 * 1024, [&folder] {
        LinuxFileSystem limited;
        const auto outcome = CogInstaller::installPacks(limited, GameFolder(folder), {"A"}, Backup);
        return outcome.problems.size() == 2 && mentions(outcome.problems, "tex.mat") &&
               mentions(outcome.problems, "new.mat");
    }));
    EXPECT_EQ(cogFolder(), (std::map<std::string, std::string>{
                               {"SAME.MAT", big}, {"small.cog", "small"}, {"tex.mat", "old texture"}}));

    install({"A"});
    EXPECT_EQ(cogFolder(),
              (std::map<std::string, std::string>{
                  {"SAME.MAT", big}, {"new.mat", big}, {"small.cog", "small"}, {"tex.mat", big}}));
}

TEST_F(CogInstallerTest, OurOwnLeftoversAreClearedAtTheNextInstall) {
    // What a copy killed between creating its temporary file and renaming it leaves.
    game.file("Resource/Cog/.oxbrindle-copy-Q1w2E3", "");
    game.file("Resource/Cog/.hidden.cog", "the player's");
    game.file("Cogs/A/a.cog", "a");

    install({});

    EXPECT_EQ(cogFolder(), (std::map<std::string, std::string>{{".hidden.cog", "the player's"}}));
}

} // namespace
