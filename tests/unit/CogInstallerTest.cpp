#include "core/content/CogInstaller.h"

#include "linux/LinuxFileSystem.h"
#include "support/CapturedMessages.h"
#include "support/TempDir.h"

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

// Every entry below a folder, hidden ones too, with what it is and holds: two equal snapshots mean
// nothing was written, deleted or left behind there.
std::map<std::string, std::string> snapshot(const fs::path& root, const fs::path& leaveOut = {}) {
    std::map<std::string, std::string> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (!leaveOut.empty() && it->path() == leaveOut) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string name = it->path().lexically_relative(root).string();
        const auto type = it->symlink_status(error).type();
        if (type == fs::file_type::symlink)
            entries[name] = "link to " + fs::read_symlink(it->path(), error).string();
        else if (type == fs::file_type::directory)
            entries[name] = "folder";
        else if (type == fs::file_type::regular)
            entries[name] = contentOf(it->path());
        else
            entries[name] = "other";
    }
    return entries;
}

// Runs work in a child process that may write at most limit bytes to any one file, as a full disk
// would stop it; false when work did not return normally.
bool withFileSizeLimit(rlim_t limit, const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &cap);
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class CogInstallerTest : public ::testing::Test {
protected:
    void install(const std::vector<std::string>& packs) {
        CogInstaller::installPacks(files, game.folder(), packs);
    }
    std::map<std::string, std::string> cogFolder() const { return snapshot(game.path() / "Resource/Cog"); }
    std::map<std::string, std::string> outsideCogFolder() const {
        return snapshot(game.path(), game.path() / "Resource/Cog");
    }

    TempDir game;
    LinuxFileSystem files;
};

TEST_F(CogInstallerTest, ClearsTheCogFilesThenCopiesEveryPlainFileOfTheTickedPacksInListOrder) {
    game.file("Resource/Cog/old.cog", "old");
    game.file("Resource/Cog/OLDER.COG", "older");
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
    const auto outside = outsideCogFolder();

    const std::map<std::string, std::string> expected = {
        {"Force.cog", "C's force"}, // one file for both letter cases, holding the lower pack's
        {"Tex.MAT", "A's texture"}, // replaced under the name it had
        {"a.cog", "B's a"},         // the lower pack wins
        {"b.cog", "B's b"},
        {"folder.cog", "folder"}, // folders are not deleted
        {"folder.cog/inside.cog", "inside"},
        {"keep.txt", "keep"}, // only .cog files are cleared
    };
    install({"A", "B", "C"});
    EXPECT_EQ(cogFolder(), expected);
    install({"A", "B", "C"});
    EXPECT_EQ(cogFolder(), expected) << "a second launch with the same ticks";
    EXPECT_EQ(outsideCogFolder(), outside);

    install({});
    EXPECT_EQ(cogFolder(), (std::map<std::string, std::string>{{"Tex.MAT", "A's texture"},
                                                               {"folder.cog", "folder"},
                                                               {"folder.cog/inside.cog", "inside"},
                                                               {"keep.txt", "keep"}}));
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
    const auto outside = outsideCogFolder();

    install({"A"});

    EXPECT_EQ(cogFolder(),
              (std::map<std::string, std::string>{{"linked.cog", "target"}, {"plain.cog", "plain"}}));
    EXPECT_FALSE(fs::is_symlink(game.path() / "Resource/Cog/linked.cog"))
        << "the content is copied, not the link";
    EXPECT_EQ(outsideCogFolder(), outside);
}

TEST_F(CogInstallerTest, PacksThatAreGoneOrNoFoldersAreSkippedAndOddNamesCopiedByteForByte) {
    game.file("Resource/Cog/old.cog");
    game.file("Cogs/readme.txt", "a plain file in Cogs/");
    fs::create_symlink("Loop", game.path() / "Cogs/Loop"); // listing it fails
    const std::string odd = "Odd 'pack' \"\xFF\"";
    game.file("Cogs/" + odd + "/my cog.cog", "blank");
    game.file("Cogs/" + odd + "/it's \"quoted\".cog", "quotes");
    game.file("Cogs/" + odd + "/\xFE\xFF.cog", "not UTF-8");
    game.file("Cogs/Last/last.cog", "last");
    const auto outside = outsideCogFolder();

    install({"Gone", "readme.txt", "Loop", odd, "Last"});

    EXPECT_EQ(cogFolder(), (std::map<std::string, std::string>{{"\xFE\xFF.cog", "not UTF-8"},
                                                               {"it's \"quoted\".cog", "quotes"},
                                                               {"last.cog", "last"},
                                                               {"my cog.cog", "blank"}}));
    EXPECT_EQ(outsideCogFolder(), outside);
}

TEST_F(CogInstallerTest, WithoutResourceCogNothingIsCreatedOrWrittenAnywhere) {
    game.file("Cogs/A/a.cog");
    game.file("Resource/other.cog", "not ours");
    const auto before = snapshot(game.path());
    install({"A"});
    EXPECT_EQ(snapshot(game.path()), before);
}

TEST_F(CogInstallerTest, ADestinationThatCannotBeReplacedIsLeftAndTheOthersCopied) {
    game.file("Resource/Cog/a.cog/keep.txt", "a folder in the way");
    game.file("Cogs/A/a.cog", "a");
    game.file("Cogs/A/b.cog", "b");
    const CapturedMessages log;
    install({"A"});
    EXPECT_EQ(cogFolder(),
              (std::map<std::string, std::string>{
                  {"a.cog", "folder"}, {"a.cog/keep.txt", "a folder in the way"}, {"b.cog", "b"}}));
    // The game runs without it, and the log says which.
    const QStringList warnings = log.texts("oxbrindle.content", QtWarningMsg);
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains("Resource/Cog/a.cog")) << warnings[0].toStdString();
}

TEST_F(CogInstallerTest, AReadOnlyCogFolderKeepsEverythingAndFailsSilently) {
    game.file("Resource/Cog/old.cog", "old");
    game.file("Resource/Cog/tex.mat", "old texture");
    game.file("Cogs/A/new.cog", "new");
    game.file("Cogs/A/tex.mat", "new texture");
    game.shareWithEveryone();
    fs::permissions(game.path() / "Resource/Cog", fs::perms::owner_read | fs::perms::owner_exec |
                                                      fs::perms::others_read | fs::perms::others_exec);
    const auto before = snapshot(game.path());
    const std::string folder = game.folder();

    EXPECT_TRUE(runUnprivileged([&folder] {
        LinuxFileSystem unprivileged;
        CogInstaller::installPacks(unprivileged, folder, {"A"});
        return true;
    }));
    EXPECT_EQ(snapshot(game.path()), before);
}

TEST_F(CogInstallerTest, ACopyCutShortLeavesNoPartOfItAndTheReplacedFileWhole) {
    const std::string big(256 * 1024, 'n');
    game.file("Resource/Cog/tex.mat", "old texture");
    game.file("Cogs/A/tex.mat", big);
    game.file("Cogs/A/new.mat", big);
    game.file("Cogs/A/small.cog", "small");
    const std::string folder = game.folder();

    EXPECT_TRUE(withFileSizeLimit(64 * 1024, [&folder] {
        LinuxFileSystem limited;
        CogInstaller::installPacks(limited, folder, {"A"});
    }));
    EXPECT_EQ(cogFolder(),
              (std::map<std::string, std::string>{{"small.cog", "small"}, {"tex.mat", "old texture"}}));

    install({"A"});
    EXPECT_EQ(cogFolder(), (std::map<std::string, std::string>{
                               {"new.mat", big}, {"small.cog", "small"}, {"tex.mat", big}}));
}

} // namespace
