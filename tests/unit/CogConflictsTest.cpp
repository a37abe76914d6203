#include "core/content/CogConflicts.h"

#include "linux/LinuxFileSystem.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr auto None = std::nullopt;

struct PackContents {
    std::string name;
    std::vector<std::string> files;
    bool ticked;
};

class CogConflictsTest : public ::testing::Test {
protected:
    // Makes a game folder below the test's folder holding the packs; returns them as cogPackList holds them.
    std::vector<CogConflicts::Pack> make(const std::string& gameFolder,
                                         const std::vector<PackContents>& contents) {
        std::vector<CogConflicts::Pack> packs;
        for (const PackContents& pack : contents) {
            dir.folder(gameFolder + "Cogs/" + pack.name);
            for (const std::string& file : pack.files)
                dir.file(gameFolder + "Cogs/" + pack.name + "/" + file);
            packs.push_back({pack.name, pack.ticked});
        }
        return packs;
    }

    std::optional<std::size_t> firstClash(const std::string& gameFolder,
                                          const std::vector<CogConflicts::Pack>& packs, std::size_t ticked) {
        return CogConflicts::firstClash(files, GameFolder(dir.folder() + gameFolder), packs, ticked);
    }

    TempDir dir;
    LinuxFileSystem files;
};

TEST_F(CogConflictsTest, APackClashesWhenItShipsAFileNameOfATickedPackIgnoringLetterCase) {
    struct Case {
        const char* what;
        std::vector<PackContents> packs;
        std::size_t ticked;
        std::optional<std::size_t> clash;
    };
    const Case cases[] = {
        {"alone", {{"A", {"force.cog"}, true}}, 0, None},
        {"same name", {{"A", {"force.cog", "a.cog"}, true}, {"B", {"b.cog", "force.cog"}, true}}, 1, 0},
        {"the ticked pack above the other", {{"A", {"force.cog"}, true}, {"B", {"force.cog"}, true}}, 0, 1},
        {"letter case only", {{"A", {"Force.cog"}, true}, {"B", {"force.COG"}, true}}, 1, 0},
        {"letter case beyond ASCII",
         {{"A", {"\xC3\x84rger.cog"}, true}, {"B", {"\xC3\xA4rger.cog"}, true}},
         1,
         0},
        {"one name inside another", {{"A", {"a.cog"}, true}, {"B", {"ba.cog"}, true}}, 1, None},
        {"one name inside another, reversed", {{"A", {"ba.cog"}, true}, {"B", {"a.cog"}, true}}, 1, None},
        {"blank in a name, parts elsewhere",
         {{"A", {"my cog.cog"}, true}, {"B", {"cog.cog", "my"}, true}},
         1,
         None},
        {"blank in a name, whole name", {{"A", {"my cog.cog"}, true}, {"B", {"My Cog.cog"}, true}}, 1, 0},
        {"two blanks in a row", {{"A", {"a  b.cog"}, true}, {"B", {"x.cog"}, true}}, 1, None},
        {"quotes and bytes that are not UTF-8",
         {{"It's \"A\"", {"it's \"q\".cog", "\xFF.cog"}, true}, {"B\xFE", {"\xFF.cog"}, true}},
         1,
         0},
        {"different bytes that are not UTF-8",
         {{"A", {"\xFF.cog"}, true}, {"B", {"\xFE.cog"}, true}},
         1,
         None},
        {"unticked packs are not compared",
         {{"A", {"force.cog"}, false}, {"B", {"force.cog"}, true}},
         1,
         None},
        {"an empty ticked pack", {{"A", {}, true}, {"B", {"force.cog"}, true}}, 1, None},
        {"an empty new pack", {{"A", {"force.cog"}, true}, {"B", {}, true}}, 1, None},
        {"several clashes name the lowest",
         {{"A", {"a.cog"}, true},
          {"B", {"force.cog"}, true},
          {"C", {"c.cog"}, true},
          {"D", {"c.cog", "force.cog"}, true},
          {"E", {"c.cog"}, true}},
         3,
         1},
        {"the lowest also when it lies below",
         {{"A", {"c.cog", "force.cog"}, true},
          {"B", {"x.cog"}, true},
          {"C", {"FORCE.cog"}, true},
          {"D", {"C.cog"}, true}},
         0,
         2},
    };
    int number = 0;
    for (const Case& c : cases) {
        const std::string gameFolder = "game" + std::to_string(++number) + "/";
        EXPECT_EQ(firstClash(gameFolder, make(gameFolder, c.packs), c.ticked), c.clash) << c.what;
    }
}

TEST_F(CogConflictsTest, OnlyVisiblePlainFilesAndLinksToThemCount) {
    auto packs = make("", {{"Old", {".force.cog"}, true}, {"New", {"force.cog", ".force.cog"}, true}});
    dir.folder("Cogs/Old/force.cog");
    dir.file("elsewhere/file.cog");
    fs::create_symlink(dir.path() / "elsewhere", dir.path() / "Cogs/Old/folder.cog");
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "Cogs/Old/dangling.cog");
    dir.file("Cogs/New/folder.cog");
    dir.file("Cogs/New/dangling.cog");
    EXPECT_EQ(firstClash("", packs, 1), None);

    fs::create_symlink(dir.path() / "elsewhere/file.cog", dir.path() / "Cogs/Old/linked.cog");
    dir.file("Cogs/New/LINKED.COG");
    EXPECT_EQ(firstClash("", packs, 1), 0u);
}

TEST_F(CogConflictsTest, VanishedPacksAndPlainFileItemsHoldNoFiles) {
    auto packs = make("", {{"Gone", {}, true}, {"New", {"force.cog"}, true}});
    dir.file("Cogs/readme.txt");
    packs.insert(packs.begin(), {"readme.txt", true});
    fs::remove(dir.path() / "Cogs/Gone");

    EXPECT_TRUE(CogConflicts::listPackFiles(files, GameFolder(dir.folder()), "Gone").empty());
    EXPECT_TRUE(CogConflicts::listPackFiles(files, GameFolder(dir.folder()), "readme.txt").empty());
    EXPECT_EQ(firstClash("", packs, 2), None);
    EXPECT_EQ(firstClash("", packs, 0), None);
    EXPECT_EQ(firstClash("", packs, 1), None);
}

TEST_F(CogConflictsTest, APackThatCannotBeListedFailsUnlessAnEarlierClashEndsTheWalk) {
    dir.folder("Cogs");
    fs::create_symlink("Loop", dir.path() / "Cogs/Loop"); // listing it fails: too many levels of links
    auto packs = make("", {{"A", {"force.cog"}, true}, {"New", {"force.cog"}, true}});
    packs.insert(packs.begin() + 1, {"Loop", true});

    EXPECT_EQ(firstClash("", packs, 2), 0u);
    std::swap(packs[0], packs[1]);
    EXPECT_THROW(firstClash("", packs, 2), FileSystemError);

    // The new pack itself is read only when there is a ticked pack to compare it with.
    EXPECT_THROW(firstClash("", {{"A", true}, {"Loop", true}}, 1), FileSystemError);
    EXPECT_EQ(firstClash("", {{"A", false}, {"Loop", true}}, 1), None);
}

} // namespace
