#include "core/content/ArchiveInstaller.h"

#include "fakes/FakeArchives.h"
#include "fakes/FakeFileSystem.h"
#include "fakes/FakeTrash.h"
#include "support/ContentPrinters.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Existing = ContentArchives::Existing;

ArchiveEntry file(std::string name, std::uint64_t size = 1000) {
    return ArchiveEntry{std::move(name), ArchiveEntry::Kind::File, size, false, {}};
}

const std::string Game = "/games/jk/";
const std::string ModArchive = "/downloads/Aardvark.zip";
const std::string CogArchive = "/downloads/Force Cogs.zip";

class ArchiveInstallerTest : public ::testing::Test {
protected:
    ArchiveInstallerTest() {
        files.addFile(Game + "JK.EXE");
        archives.archives[ModArchive] =
            ArchiveListing{{file("Aardvark/episode/level.jkl"), file("Aardvark/readme.txt"),
                            file("Aardvark/resource/mat/a.mat")},
                           10'000};
        archives.archives[CogArchive] =
            ArchiveListing{{file("cogs/a.cog"), file("more/b.cog"), file("readme.txt")}, 10'000};
        trash.takeAway = [this](const std::string& path) { files.removeTree(path); };
    }

    std::optional<ContentArchives::Installed> install(const std::string& archive, const std::string& name,
                                                      Existing existing = Existing::KeepBoth,
                                                      const ExtractProgress& progress = {}) {
        return installer.install(game, installer.inspect(archive, std::nullopt).at(0), name, existing,
                                 progress);
    }

    FakeFileSystem files;
    FakeArchives archives{files};
    FakeTrash trash;
    ArchiveInstaller installer{archives, files, trash};
    GameFolder game{Game};
};

TEST_F(ArchiveInstallerTest, InstallsAModOrACogPackIntoItsFolderAndLeavesNothingElse) {
    struct Case {
        std::string archive;
        std::string name;
        ContentKind kind;
        std::vector<std::string> tree;
    };
    const Case cases[] = {
        {ModArchive,
         "Aardvark",
         ContentKind::Mod,
         {"JK.EXE", "Mods/", "Mods/Aardvark/", "Mods/Aardvark/episode/", "Mods/Aardvark/episode/level.jkl",
          "Mods/Aardvark/readme.txt", "Mods/Aardvark/resource/", "Mods/Aardvark/resource/mat/",
          "Mods/Aardvark/resource/mat/a.mat"}},
        {CogArchive,
         "Renamed Pack",
         ContentKind::CogPack,
         {"Cogs/", "Cogs/Renamed Pack/", "Cogs/Renamed Pack/a.cog", "Cogs/Renamed Pack/b.cog",
          "Cogs/Renamed Pack/readme.txt", "JK.EXE"}},
    };
    for (const Case& c : cases) {
        FakeFileSystem fresh;
        files = fresh;
        files.addFile(Game + "JK.EXE");
        const auto installed = install(c.archive, c.name);
        ASSERT_TRUE(installed) << c.archive;
        EXPECT_EQ(installed->kind, c.kind);
        EXPECT_EQ(installed->name, c.name);
        EXPECT_EQ(installed->files, 3U);
        EXPECT_EQ(installed->bytes, 3000U);
        EXPECT_EQ(files.tree(Game), c.tree);
    }
    EXPECT_EQ(files.contentOf(Game + "Cogs/Renamed Pack/b.cog"), "more/b.cog");
    ASSERT_EQ(archives.extractedInto.size(), 2U);
    // Unpacked in Mods/ itself, under a hidden name no mod can have, so that the move stays on its disk.
    EXPECT_TRUE(archives.extractedInto[0].starts_with(Game + "Mods/" + UnpackFolderPrefix))
        << archives.extractedInto[0];
}

TEST_F(ArchiveInstallerTest, InstallsModsZippedSideBySideAsAFolderEach) {
    const std::string twoMods = "/downloads/Two Mods.zip";
    archives.archives[twoMods] = ArchiveListing{
        {file("readme.txt"), file("Alpha/alpha.gob"), file("Beta/beta.gob"), file("Beta/episode/b.jkl")},
        10'000};

    const std::vector<ContentArchives::Proposal> proposals = installer.inspect(twoMods, ContentKind::Mod);
    ASSERT_EQ(proposals.size(), 2U);
    for (const ContentArchives::Proposal& proposal : proposals) {
        EXPECT_EQ(proposal.archivePath, twoMods);
        ASSERT_TRUE(installer.install(game, proposal, proposal.plan.name, Existing::KeepBoth, {}));
    }

    EXPECT_EQ(
        files.tree(Game + "Mods"),
        (std::vector<std::string>{"Alpha/", "Alpha/alpha.gob", "Alpha/readme.txt", "Beta/", "Beta/beta.gob",
                                  "Beta/episode/", "Beta/episode/b.jkl", "Beta/readme.txt"}));
    EXPECT_EQ(files.contentOf(Game + "Mods/Beta/episode/b.jkl"), "Beta/episode/b.jkl");
    EXPECT_EQ(files.contentOf(Game + "Mods/Beta/readme.txt"), "readme.txt");
}

TEST_F(ArchiveInstallerTest, KeepBothNumbersTheNewOneAfterEveryNameTakenInAnyCase) {
    files.addFile(Game + "Mods/aardvark/old.gob", "old");
    files.addFolder(Game + "Mods/AARDVARK (2)");

    const auto installed = install(ModArchive, "Aardvark", Existing::KeepBoth);

    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->name, "Aardvark (3)");
    EXPECT_EQ(files.contentOf(Game + "Mods/aardvark/old.gob"), "old");
    EXPECT_EQ(files.kindAt(Game + "Mods/Aardvark (3)/readme.txt"), EntryKind::File);
    EXPECT_TRUE(trash.trashed.empty());
}

TEST_F(ArchiveInstallerTest, ReplaceTrashesTheOneTheGameWouldTakeForTheName) {
    files.addFile(Game + "Mods/aardvark/old.gob", "old");
    files.addFolder(Game + "Mods/Other");

    const auto installed = install(ModArchive, "Aardvark", Existing::Replace);

    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->name, "Aardvark");
    EXPECT_EQ(trash.trashed, std::vector<std::string>{Game + "Mods/aardvark"});
    EXPECT_EQ(files.tree(Game + "Mods"),
              (std::vector<std::string>{"Aardvark/", "Aardvark/episode/", "Aardvark/episode/level.jkl",
                                        "Aardvark/readme.txt", "Aardvark/resource/", "Aardvark/resource/mat/",
                                        "Aardvark/resource/mat/a.mat", "Other/"}));
}

TEST_F(ArchiveInstallerTest, EveryFailureOrCancelLeavesTheGameFolderAsItWas) {
    struct Case {
        std::string what;
        std::function<void(FakeArchives&, FakeTrash&)> arrange;
        Existing existing;
        std::string thrown;    // empty: cancelled, nothing thrown
        bool modsThere = true; // false: the install makes Mods/ to unpack in
    };
    const Case cases[] = {
        {"trash refuses", [](FakeArchives&, FakeTrash& t) { t.refuses = true; }, Existing::Replace,
         "could not be moved to the trash, so nothing was replaced"},
        {"trash refuses, saying why",
         [](FakeArchives&, FakeTrash& t) {
             t.refuses = true;
             t.refusal = "permission denied";
         },
         Existing::Replace,
         "'Aardvark' could not be moved to the trash (permission denied), so nothing was replaced"},
        {"damaged entry", [](FakeArchives& a, FakeTrash&) { a.failAfter = 1; }, Existing::Replace, "damaged"},
        {"stops early without a word", [](FakeArchives& a, FakeTrash&) { a.writeAtMost = 2; },
         Existing::KeepBoth, "resource/mat/a.mat"},
        {"writes more than it lists", [](FakeArchives& a, FakeTrash&) { a.unlistedBytes = 1; },
         Existing::Replace, "more than its listing says"},
        {"cancelled", [](FakeArchives&, FakeTrash&) {}, Existing::Replace, ""},
        {"damaged, no Mods yet", [](FakeArchives& a, FakeTrash&) { a.failAfter = 1; }, Existing::KeepBoth,
         "damaged", false},
        {"cancelled, no Mods yet", [](FakeArchives&, FakeTrash&) {}, Existing::KeepBoth, "", false},
    };
    for (const Case& c : cases) {
        FakeFileSystem fresh;
        files = fresh;
        files.addFile(c.modsThere ? Game + "Mods/Aardvark/old.gob" : Game + "JK.EXE", "old");
        archives.failAfter.reset();
        archives.writeAtMost = std::numeric_limits<std::size_t>::max();
        archives.unlistedBytes = 0;
        trash.refuses = false;
        trash.refusal.clear();
        c.arrange(archives, trash);
        const std::vector<std::string> before = files.tree(Game);
        const ExtractProgress cancelAtSecond = [](const std::string& entry, std::uint64_t, std::uint64_t) {
            return entry != "Aardvark/readme.txt";
        };
        const ExtractProgress progress = c.thrown.empty() ? cancelAtSecond : ExtractProgress{};

        if (c.thrown.empty()) {
            EXPECT_EQ(install(ModArchive, "Aardvark", c.existing, progress), std::nullopt);
        } else {
            try {
                install(ModArchive, "Aardvark", c.existing, progress);
                ADD_FAILURE() << c.what << ": installed";
            } catch (const ArchiveError& failure) {
                EXPECT_NE(std::string(failure.what()).find(c.thrown), std::string::npos) << failure.what();
            }
        }
        EXPECT_EQ(files.tree(Game), before) << c.what;
        EXPECT_TRUE(trash.trashed.empty()) << c.what;
    }
}

TEST_F(ArchiveInstallerTest, RefusesBeforeWritingAnything) {
    archives.archives["/downloads/locked.zip"] = ArchiveListing{{file("a.gob")}, 10};
    archives.archives["/downloads/locked.zip"].entries[0].encrypted = true;
    archives.archives["/downloads/bomb.zip"] = ArchiveListing{{file("a.gob", 500'000'000)}, 10'000};
    archives.archives["/downloads/big.zip"] = ArchiveListing{{file("a.gob", 5'000'000)}, 5'000'000};
    struct Case {
        std::string archive;
        std::string name;
        std::uint64_t freeSpace;
        std::string thrown;
    };
    const Case cases[] = {
        {"/downloads/locked.zip", "locked", 1 << 30, "password-protected archives are not supported"},
        {"/downloads/bomb.zip", "bomb", std::uint64_t{1} << 40, "more than a hundred times"},
        {ModArchive, "Aardvark", 3000, "not enough free space"},
        // Free space is never told as more than there is, nor what is needed as less: 2 MiB free is
        // 2.0 MB, and 4.77 MiB needed is 4.8 MB.
        {"/downloads/big.zip", "big", 2 * 1024 * 1024 + 1023, "needs 4.8 MB, the disk has 2.0 MB free"},
        {ModArchive, "..", 1 << 30, "'..'"},
        {ModArchive, "a/b", 1 << 30, "'a/b'"},
        {ModArchive, "CON", 1 << 30, "'CON'"},
        {ModArchive, "", 1 << 30, "''"},
        {ModArchive, "trailing. ", 1 << 30, "'trailing. '"},
    };
    for (const Case& c : cases) {
        files.freeSpace = c.freeSpace;
        try {
            install(c.archive, c.name);
            ADD_FAILURE() << c.archive << " as '" << c.name << "' installed";
        } catch (const ArchiveError& failure) {
            EXPECT_NE(std::string(failure.what()).find(c.thrown), std::string::npos) << failure.what();
        }
    }
    EXPECT_TRUE(archives.extractedInto.empty());
    EXPECT_EQ(files.tree(Game), std::vector<std::string>{"JK.EXE"});
}

TEST_F(ArchiveInstallerTest, TellsANameTakenAsTheGameMatchesIt) {
    files.addFolder(Game + "Mods/Aardvark");
    files.addFile(Game + "Cogs/Stray File");
    struct Case {
        ContentKind kind;
        std::string name;
        bool taken;
    };
    const Case cases[] = {
        {ContentKind::Mod, "Aardvark", true},       {ContentKind::Mod, "AARDVARK", true},
        {ContentKind::Mod, "Aardvark 2", false},    {ContentKind::CogPack, "Aardvark", false},
        {ContentKind::CogPack, "stray file", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(installer.nameTaken(game, c.kind, c.name), c.taken) << c.name;
    EXPECT_FALSE(installer.nameTaken(GameFolder("/games/other/"), ContentKind::Mod, "Aardvark"));
}

TEST_F(ArchiveInstallerTest, InspectPlansTheListingAndPassesOnAnUnreadableArchive) {
    const std::vector<ContentArchives::Proposal> proposals = installer.inspect(CogArchive, ContentKind::Mod);
    ASSERT_EQ(proposals.size(), 1U);
    const ContentArchives::Proposal& proposal = proposals.front();
    EXPECT_EQ(proposal.archivePath, CogArchive);
    EXPECT_EQ(proposal.plan.kind, ContentKind::CogPack);
    EXPECT_EQ(proposal.plan.name, "Force Cogs");
    EXPECT_THROW(installer.inspect("/downloads/missing.zip", std::nullopt), ArchiveError);
}

} // namespace
