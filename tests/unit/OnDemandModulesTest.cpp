// The modules as the binary loads them, from the build tree: what each holds works across the
// boundary (its failures included), and a module that cannot be found is told, not a crash.
#include "linux/LinuxFileSystem.h"
#include "ondemand/OnDemandArchives.h"
#include "ondemand/OnDemandInstalls.h"
#include "platform/FileSystem.h"
#include "support/InstallPrinters.h"
#include "support/InstallsWarnings.h"
#include "support/ScopedVariable.h"
#include "support/StoreHome.h"
#include "support/TempDir.h"
#include "support/TestArchives.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A folder without the modules first, as an installed binary looks beside itself first.
std::vector<fs::path> buildTree(const TempDir& empty) {
    return {empty.path(), OXB_BUILD_DIR};
}

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(OnDemandModulesTest, ArchivesListAndUnpackThroughTheModule) {
    TempDir dir;
    const fs::path zip = dir.path() / "mod.zip";
    writeTestArchive(zip, {"zip", "", "", ""}, {{"Mod/"}, {"Mod/a.txt", "alpha"}});
    OnDemandArchives archives(buildTree(dir));

    const ArchiveListing listing = archives.list(zip.string());
    ASSERT_EQ(listing.entries.size(), 2u);
    EXPECT_EQ(listing.entries[1].name, "Mod/a.txt");
    EXPECT_EQ(listing.archiveBytes, fs::file_size(zip));
    const fs::path out = dir.folder("out");
    const ArchivePlacement placement{1, "a.txt", listing.entries[1].size,
                                     entryNameKey(listing.entries[1].name)};
    EXPECT_TRUE(archives.extract(zip.string(), {placement}, out.string(),
                                 [](const std::string&, std::uint64_t, std::uint64_t) { return true; }));
    EXPECT_EQ(contentOf(out / "a.txt"), "alpha");
}

// Thrown inside the module, caught by their types outside it: each side has its own copy of them.
TEST(OnDemandModulesTest, ArchiveFailuresKeepTheirKindAcrossTheModule) {
    TempDir dir;
    OnDemandArchives archives(buildTree(dir));
    const fs::path notAnArchive = dir.file("notes.zip", "plain text");
    EXPECT_THROW(archives.list(notAnArchive.string()), ArchiveError);

    const fs::path zip = dir.path() / "mod.zip";
    writeTestArchive(zip, {"zip", "", "", ""}, {{"a.txt", "alpha"}});
    dir.file("out/a.txt", "already there");
    const ArchivePlacement placement{0, "a.txt", 5, entryNameKey("a.txt")};
    EXPECT_THROW(archives.extract(zip.string(), {placement}, (dir.path() / "out").string(),
                                  [](const std::string&, std::uint64_t, std::uint64_t) { return true; }),
                 FileSystemError);
}

TEST(OnDemandModulesTest, MissingArchivesModuleIsAnArchiveErrorNamingWhereItWasLookedFor) {
    TempDir dir;
    OnDemandArchives archives({dir.path() / "a", dir.path() / "b"});
    try {
        archives.list((dir.path() / "mod.zip").string());
        FAIL() << "listed without the module";
    } catch (const ArchiveError& failure) {
        EXPECT_THAT(failure.what(),
                    HasSubstr("oxbrindle-archives.so is missing: looked in " + (dir.path() / "a").string() +
                              ", " + (dir.path() / "b").string()));
    }
}

// The module finds the stores from the home the process has, as the binary's would; Lutris needs
// SQLite and yaml-cpp, which only the module links.
TEST(OnDemandModulesTest, InstallsComeFromTheStoresThroughTheModule) {
    StoreHome home;
    const fs::path steamProgram = home.steamGame(home / ".local/share/Steam");
    const fs::path data = home / ".local/share/lutris";
    const fs::path prefix = home / "Games/jk";
    const fs::path lutrisProgram = home.game(prefix / "drive_c/JK");
    home.lutrisDatabase(data / "pga.db", {{"wine", prefix, "jk-1"}});
    home.file(data / "games/jk-1.yml", "game:\n  exe: " + lutrisProgram.string() + "\n");
    const ScopedVariable homeVariable("HOME", (home / "").c_str());
    const ScopedVariable dataHome("XDG_DATA_HOME", nullptr);
    const ScopedVariable configHome("XDG_CONFIG_HOME", nullptr);
    LinuxFileSystem files;
    TempDir empty;
    OnDemandInstalls installs(files, buildTree(empty));

    const std::vector<Install> found = installs.findInstalls();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].program, steamProgram);
    EXPECT_EQ(found[1].store, Store::Lutris);
    EXPECT_EQ(found[1].program, lutrisProgram);
    const std::optional<Install> at = installs.installAt(steamProgram.parent_path());
    ASSERT_TRUE(at);
    EXPECT_EQ(at->store, Store::Steam);
}

TEST(OnDemandModulesTest, MissingInstallsModuleFindsNothingAndSaysWhy) {
    TempDir dir;
    dir.file("game/JK.EXE");
    LinuxFileSystem files;
    OnDemandInstalls installs(files, {dir.path()});
    InstallsWarnings warnings;

    EXPECT_EQ(installs.findInstalls(), std::vector<Install>{});
    EXPECT_EQ(installs.installAt(dir.path() / "game"), std::nullopt);
    EXPECT_TRUE(warnings.mention("oxbrindle-installs.so is missing"))
        << ::testing::PrintToString(warnings.lines());
}

} // namespace
