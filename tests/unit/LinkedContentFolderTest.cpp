// A game folder whose Mods and Cogs are links to folders on another disk, as players keep mods on a
// bigger one: archives go through the real reader, installer and file system, so a move between
// disks fails here as it does for them.
#include "archive/LibArchives.h"
#include "core/content/ArchiveInstaller.h"
#include "fakes/FakeTrash.h"
#include "linux/LinuxFileSystem.h"
#include "support/AnotherDisk.h"
#include "support/TempDir.h"
#include "support/TestArchives.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Every unpack folder below folder, links not followed.
std::vector<std::string> unpackFoldersIn(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(UnpackFolderPrefix))
            found.push_back(entry.path().string());
    }
    return found;
}

// The real file system, but with the free space of each disk set by the test: filling a disk for real
// to see a refusal is out of reach.
class SizedDisks : public LinuxFileSystem {
public:
    std::uint64_t freeBytes(const std::string& path) override {
        struct stat info;
        if (::stat(resolve(path).value_or(path).c_str(), &info) != 0)
            throw FileSystemError("Cannot tell the free space at '" + path + "'");
        return freeOn.at(info.st_dev);
    }

    std::map<dev_t, std::uint64_t> freeOn;
};

dev_t deviceOf(const fs::path& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_dev : dev_t{};
}

const std::string ModArchive = "Aardvark.zip";
const std::string CogArchive = "Force Cogs.zip";

class LinkedContentFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const AnotherDisk found = findAnotherDisk(game.path());
        if (!found.folder)
            GTEST_SKIP() << "No second file system takes new folders here: " << found.passedOver;
        elsewhere.emplace(*found.folder);
        game.file("jk.exe");
        for (const char* folder : {"Mods", "Cogs"}) {
            elsewhere->folder(folder);
            fs::create_directory_symlink(elsewhere->path() / folder, game.path() / folder);
        }
        writeTestArchive(downloads.path() / ModArchive, {"zip", "", "", ""},
                         {{"Aardvark/readme.txt", "An aardvark.\r\n"},
                          {"Aardvark/episode/aardvark.gob", std::string(4096, 'g')}});
        writeTestArchive(downloads.path() / CogArchive, {"zip", "", "", ""},
                         {{"cogs/force_jump.cog", "# jump\r\n"}, {"cogs/force_pull.cog", "# pull\r\n"}});
    }

    std::optional<ContentArchives::Installed> install(FileSystem& through, const std::string& archive,
                                                      const std::string& name) {
        ArchiveInstaller installer{reader, through, trash};
        return installer.install(GameFolder(game.folder()),
                                 installer.inspect((downloads.path() / archive).string(), std::nullopt).at(0),
                                 name, ContentArchives::Existing::KeepBoth, {});
    }

    TempDir game;
    TempDir downloads;
    std::optional<TempDir> elsewhere; // on the other disk
    LinuxFileSystem files;
    LibArchives reader;
    FakeTrash trash;
};

TEST_F(LinkedContentFolderTest, AnInstallLandsBehindTheLinkAndLeavesNoUnpackFolder) {
    struct Case {
        std::string archive;
        std::string name;
        std::vector<std::string> written; // below the other disk's folder
    };
    const Case cases[] = {
        {ModArchive, "Aardvark", {"Mods/Aardvark/readme.txt", "Mods/Aardvark/episode/aardvark.gob"}},
        {CogArchive, "Force", {"Cogs/Force/force_jump.cog", "Cogs/Force/force_pull.cog"}},
    };
    for (const Case& c : cases) {
        try {
            const auto installed = install(files, c.archive, c.name);
            ASSERT_TRUE(installed) << c.archive;
            EXPECT_EQ(installed->name, c.name);
        } catch (const std::exception& failure) {
            ADD_FAILURE() << c.archive << ": " << failure.what();
        }
        for (const std::string& file : c.written)
            EXPECT_TRUE(fs::is_regular_file(elsewhere->path() / file)) << file;
    }
    EXPECT_TRUE(fs::is_symlink(game.path() / "Mods"));
    EXPECT_TRUE(fs::is_symlink(game.path() / "Cogs"));
    EXPECT_EQ(unpackFoldersIn(game.path()), std::vector<std::string>{});
    EXPECT_EQ(unpackFoldersIn(elsewhere->path()), std::vector<std::string>{});
}

// The space that counts is on the disk the mod goes to, not on the one the game is on.
TEST_F(LinkedContentFolderTest, TheFreeSpaceLookedAtIsThatOfTheDiskBehindTheLink) {
    constexpr std::uint64_t Plenty = std::uint64_t{1} << 40;
    constexpr std::uint64_t Little = 1000;
    struct Case {
        std::uint64_t gameDisk;
        std::uint64_t otherDisk;
        bool installs;
    };
    const Case cases[] = {{Plenty, Little, false}, {Little, Plenty, true}};
    for (const Case& c : cases) {
        SizedDisks disks;
        disks.freeOn = {{deviceOf(game.path()), c.gameDisk}, {deviceOf(elsewhere->path()), c.otherDisk}};
        fs::remove_all(elsewhere->path() / "Mods/Aardvark");
        try {
            EXPECT_TRUE(install(disks, ModArchive, "Aardvark"));
            EXPECT_TRUE(c.installs) << "installed with " << c.otherDisk << " bytes free behind the link";
        } catch (const std::exception& failure) {
            EXPECT_FALSE(c.installs) << failure.what();
            EXPECT_NE(std::string(failure.what()).find("not enough free space"), std::string::npos)
                << failure.what();
        }
        EXPECT_EQ(fs::exists(elsewhere->path() / "Mods/Aardvark"), c.installs);
        EXPECT_EQ(unpackFoldersIn(game.path()), std::vector<std::string>{});
        EXPECT_EQ(unpackFoldersIn(elsewhere->path()), std::vector<std::string>{});
    }
}

} // namespace
