#include "linux/AtomicReplace.h"

#include "support/TempDir.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

mode_t modeOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info.st_mode & 07777;
}

TEST(AtomicReplaceTest, PutsANewFileInPlaceWithTheAskedPermissions) {
    TempDir dir;
    const fs::path target = dir.file("jk.lnk", "old");
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);

    AtomicReplace::replace(target.string(), "shortcut", 0640, bytesOf("new"));
    EXPECT_EQ(contentOf(target), "new");
    EXPECT_EQ(modeOf(target), 0640u);
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place, not replaced";

    // Without a mode the umask decides, as for any file the program creates.
    const mode_t umask = ::umask(027);
    AtomicReplace::replace((dir.path() / "fresh.cog").string(), "copy", std::nullopt,
                           [](int fd) { ASSERT_EQ(::write(fd, "abc", 3), 3); });
    ::umask(umask);
    EXPECT_EQ(contentOf(dir.path() / "fresh.cog"), "abc");
    EXPECT_EQ(modeOf(dir.path() / "fresh.cog"), 0640u);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"fresh.cog", "jk.lnk"}));
}

TEST(AtomicReplaceTest, AFillThatFailsLeavesTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    const fs::path target = dir.file("a.cog", "old");
    std::string seenTemp;
    EXPECT_THROW(AtomicReplace::replace(target.string(), "copy", std::nullopt,
                                        [&](int fd) {
                                            ASSERT_EQ(::write(fd, "half", 4), 4);
                                            seenTemp = namesIn(dir.path()).front();
                                            throw std::runtime_error("source went away");
                                        }),
                 std::runtime_error);
    // The temporary file was beside the target under the program's own prefix, and is gone.
    EXPECT_EQ(seenTemp.rfind(".oxbrindle-copy-", 0), 0u) << seenTemp;
    EXPECT_EQ(seenTemp.size(), std::string(".oxbrindle-copy-").size() + 6) << seenTemp;
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"a.cog"});
}

TEST(AtomicReplaceTest, FailuresNameTheStepAndTheReason) {
    TempDir dir;
    dir.file("taken/inside");
    struct Case {
        std::string destination;
        AtomicReplace::Step step;
        int error;
        bool madeTemp;
    };
    const std::vector<Case> cases = {
        {(dir.path() / "missing/a.cog").string(), AtomicReplace::Step::CreateTemp, ENOENT, false},
        {(dir.path() / "taken").string(), AtomicReplace::Step::Rename, EISDIR, true},
    };
    for (const Case& c : cases) {
        try {
            AtomicReplace::replace(c.destination, "copy", std::nullopt, bytesOf("new"));
            ADD_FAILURE() << c.destination << " was replaced";
        } catch (const AtomicReplace::Failure& failure) {
            EXPECT_EQ(failure.step(), c.step) << c.destination;
            EXPECT_EQ(failure.error(), c.error) << c.destination << ": " << failure.what();
            EXPECT_EQ(failure.tempPath().empty(), !c.madeTemp) << failure.tempPath();
        }
    }
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"taken"});
    EXPECT_EQ(namesIn(dir.path() / "taken"), std::vector<std::string>{"inside"});
}

} // namespace
