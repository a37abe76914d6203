#include "fakes/FakeFileSystem.h"
#include "linux/LinuxFileSystem.h"
#include "support/TempDir.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A backend holding the same few entries under folder: what the fake tells the code under test has
// to be what the disk tells it.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<FileSystem>(TempDir& dir, const std::vector<std::string>& folders,
                                              const std::vector<std::string>& files)>
        make;
    std::function<std::string(TempDir& dir)> root;
};

void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

const Backend Linux{
    "linux",
    [](TempDir& dir, const std::vector<std::string>& folders, const std::vector<std::string>& files) {
        for (const std::string& folder : folders)
            dir.folder(folder);
        for (const std::string& file : files)
            dir.file(file);
        return std::make_unique<LinuxFileSystem>();
    },
    [](TempDir& dir) { return dir.folder(); }};

const Backend Fake{
    "fake",
    [](TempDir&, const std::vector<std::string>& folders, const std::vector<std::string>& files) {
        auto fake = std::make_unique<FakeFileSystem>();
        for (const std::string& folder : folders)
            fake->addFolder("/game/" + folder);
        for (const std::string& file : files)
            fake->addFile("/game/" + file);
        return fake;
    },
    [](TempDir&) { return std::string("/game/"); }};

class FileSystemContractTest : public testing::TestWithParam<Backend> {};

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Every caller wants the folder's own entries; "." and ".." would be taken for a mod and its parent.
// A name of dots alone other than those two is an ordinary name, to Windows and to the lists.
TEST_P(FileSystemContractTest, AFolderListsItsOwnEntriesOnly) {
    TempDir dir;
    const auto files = GetParam().make(dir, {"Mods/ModA", "Mods/...", "Mods/.git"}, {"Mods/readme.txt"});
    const std::string mods = GetParam().root(dir) + "Mods/";

    const std::vector<std::string> expected{"...", "ModA", "readme.txt"};
    EXPECT_EQ(sorted(files->listEntries(mods, EntryKinds::FilesAndFolders)), expected);
    std::vector<std::string> visited;
    files->visitEntries(mods, EntryKinds::FilesAndFolders,
                        [&visited](std::string_view name) { visited.emplace_back(name); });
    EXPECT_EQ(sorted(visited), expected);
    EXPECT_EQ(files->listEntries(mods, EntryKinds::Files), std::vector<std::string>{"readme.txt"});
}

INSTANTIATE_TEST_SUITE_P(Backends, FileSystemContractTest, testing::Values(Linux, Fake),
                         [](const testing::TestParamInfo<Backend>& backend) {
                             return std::string(backend.param.name);
                         });

} // namespace
