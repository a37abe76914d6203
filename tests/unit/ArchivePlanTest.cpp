#include "core/content/ArchivePlan.h"

#include "support/ContentPrinters.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using Kind = ArchiveEntry::Kind;

ArchiveEntry file(std::string name, std::uint64_t size = 10) {
    return ArchiveEntry{std::move(name), Kind::File, size, false, {}};
}
ArchiveEntry folder(std::string name) {
    return ArchiveEntry{std::move(name), Kind::Folder, 0, false, {}};
}
ArchiveEntry entryOf(Kind kind, std::string name) {
    return ArchiveEntry{std::move(name), kind, 0, false, "/etc/passwd"};
}

// A path of deep folders, each of a short name, ending in a file: length bytes in all.
std::string deepPath(std::size_t length) {
    std::string path;
    while (path.size() + 100 < length)
        path += std::string(99, 'f') + '/';
    return path + std::string(length - path.size(), 'x');
}

ArchiveListing listingOf(std::vector<ArchiveEntry> entries, std::uint64_t archiveBytes = 1000) {
    return ArchiveListing{std::move(entries), archiveBytes};
}

// The plan of an archive that becomes one mod or pack, or is refused.
ArchivePlan onePlan(const ArchiveListing& listing, const std::string& archive,
                    std::optional<ContentKind> droppedOn) {
    const std::vector<ArchivePlan> plans = planArchive(listing, archive, droppedOn);
    EXPECT_EQ(plans.size(), 1U) << archive;
    return plans.empty() ? ArchivePlan{} : plans.front();
}

// "stored name => path" for each placement, in the plan's order.
std::vector<std::string> placed(const ArchiveListing& listing, const ArchivePlan& plan) {
    std::vector<std::string> lines;
    for (const ArchivePlacement& placement : plan.files)
        lines.push_back(listing.entries.at(placement.entry).name + " => " + placement.path);
    return lines;
}

TEST(ArchivePlanTest, PlacesEachLayoutAsTheGameReadsIt) {
    struct Case {
        std::string archive;
        std::optional<ContentKind> droppedOn;
        std::vector<ArchiveEntry> entries;
        ContentKind kind;
        std::string name;
        std::vector<std::string> placed;
        std::vector<std::string> skipped = {};
    };
    const Case cases[] = {
        {"Aardvark Mod.zip",
         ContentKind::Mod,
         {folder("Aardvark/"), folder("Aardvark/episode/"), file("Aardvark/episode/level.jkl"),
          file("Aardvark/readme.txt"), file("aardvark/resource/mat/wall.mat")},
         ContentKind::Mod,
         "Aardvark Mod",
         {"Aardvark/episode/level.jkl => episode/level.jkl", "Aardvark/readme.txt => readme.txt",
          "aardvark/resource/mat/wall.mat => resource/mat/wall.mat"}},
        {"mod.zip",
         ContentKind::Mod,
         {file("episode/x.jkl"), file("resource/y.mat"), file("a..b.txt"), file("./readme.txt")},
         ContentKind::Mod,
         "mod",
         {"episode/x.jkl => episode/x.jkl", "resource/y.mat => resource/y.mat", "a..b.txt => a..b.txt",
          "./readme.txt => readme.txt"}},
        // A folder the game reads is the content, not a wrapper.
        {"Big Level.zip",
         ContentKind::Mod,
         {file("episode/a.jkl"), file("Episode/b.jkl")},
         ContentKind::Mod,
         "Big Level",
         {"episode/a.jkl => episode/a.jkl", "Episode/b.jkl => episode/b.jkl"}},
        {"Skins.7z",
         std::nullopt,
         {file("Resource/Mat/a.mat")},
         ContentKind::Mod,
         "Skins",
         {"Resource/Mat/a.mat => Resource/Mat/a.mat"}},
        {"Old.zip",
         ContentKind::Mod,
         {file("Old\\episode\\a.jkl"), file("Old\\readme.txt")},
         ContentKind::Mod,
         "Old",
         {"Old\\episode\\a.jkl => episode/a.jkl", "Old\\readme.txt => readme.txt"}},
        // The game loads a mod's .gob files from its own folder only: a folder holding one is the mod.
        {"Twice.tar.gz",
         ContentKind::Mod,
         {file("a/b/c.gob")},
         ContentKind::Mod,
         "Twice",
         {"a/b/c.gob => c.gob"}},
        {"Cool Level.gob",
         std::nullopt,
         {file("Cool Level.gob")},
         ContentKind::Mod,
         "Cool Level",
         {"Cool Level.gob => Cool Level.gob"}},
        {"Force Cogs v1.2.zip",
         std::nullopt,
         {file("Force Cogs/readme.txt"), file("Force Cogs/cog/a.cog"), file("Force Cogs/extra/deep/B.COG"),
          file("Force Cogs/shots/one.jpg")},
         ContentKind::CogPack,
         "Force Cogs v1.2",
         {"Force Cogs/readme.txt => readme.txt", "Force Cogs/cog/a.cog => a.cog",
          "Force Cogs/extra/deep/B.COG => B.COG", "Force Cogs/shots/one.jpg => shots/one.jpg"}},
        // A Mac's resource forks would otherwise keep the wrapper.
        {"Pretty.zip",
         ContentKind::Mod,
         {file("Pretty/a.gob"), file("__MACOSX/Pretty/._a.gob"), file("Pretty/.DS_Store")},
         ContentKind::Mod,
         "Pretty",
         {"Pretty/a.gob => a.gob"}},
        // One path twice, in two letter cases: one file to the game, and the later entry wins.
        {"dup.zip",
         ContentKind::Mod,
         {file("data/Level.jkl"), file("z.gob"), file("DATA/level.JKL")},
         ContentKind::Mod,
         "dup",
         {"z.gob => z.gob", "DATA/level.JKL => data/level.JKL"}},
        // Folders equal but for case are one folder to the game: the first spelling holds them all.
        {"folders.zip",
         ContentKind::Mod,
         {file("resource/Sub/a.mat"), file("resource/SUB/A.MAT"), file("RESOURCE/sub/b.mat"), file("x.gob")},
         ContentKind::Mod,
         "folders",
         {"resource/SUB/A.MAT => resource/Sub/A.MAT", "RESOURCE/sub/b.mat => resource/Sub/b.mat",
          "x.gob => x.gob"}},
        // Names Windows cannot have: control characters, devices in any case and with any extension.
        {"names.zip",
         ContentKind::Mod,
         {file("ok.gob"), file("nul"), file("Con.txt"), file("a\x01b.gob"), file("tab\there.txt"),
          file("del\x7f/x.gob"), file("COM1/y.gob"), file("c1\xc2\x85.txt"), file("console.txt")},
         ContentKind::Mod,
         "names",
         {"ok.gob => ok.gob", "console.txt => console.txt"},
         {"nul", "Con.txt", "a\x01b.gob", "tab\there.txt", "del\x7f/x.gob", "COM1/y.gob", "c1\xc2\x85.txt"}},
        {"links.zip",
         ContentKind::Mod,
         {file("a.gob"), entryOf(Kind::SymbolicLink, "b.gob"), entryOf(Kind::HardLink, "c.gob"),
          entryOf(Kind::Other, "dev/null")},
         ContentKind::Mod,
         "links",
         {"a.gob => a.gob"},
         {"b.gob", "c.gob", "dev/null"}},
        {"\x01 ..zip", ContentKind::Mod, {file("a.gob")}, ContentKind::Mod, "New Mod", {"a.gob => a.gob"}},
    };
    for (const Case& c : cases) {
        const ArchiveListing listing = listingOf(c.entries);
        const ArchivePlan plan = onePlan(listing, c.archive, c.droppedOn);
        EXPECT_EQ(plan.refusal, "") << c.archive;
        EXPECT_EQ(plan.kind, c.kind) << c.archive;
        EXPECT_EQ(plan.name, c.name) << c.archive;
        EXPECT_EQ(placed(listing, plan), c.placed) << c.archive;
        EXPECT_EQ(plan.skipped, c.skipped) << c.archive;
        EXPECT_EQ(plan.bytes, 10 * c.placed.size()) << c.archive;
    }
}

// Authors pack a mod as it sits in their game folder, wrap it twice, or zip several together; each
// must land as a folder the game loads, under the name the archive gives it.
TEST(ArchivePlanTest, FindsEachModOrPackWhereTheArchiveHoldsIt) {
    struct Expected {
        ContentKind kind;
        std::string name;
        std::vector<std::string> placed;
    };
    struct Case {
        std::string why;
        std::optional<ContentKind> droppedOn;
        std::vector<ArchiveEntry> entries;
        std::vector<Expected> plans;
    };
    constexpr auto Mod = ContentKind::Mod;
    constexpr auto Pack = ContentKind::CogPack;
    const Case cases[] = {
        {"the game's Mods folder names the mod",
         Mod,
         {folder("Mods/"), folder("Mods/Cool Mod/"), file("Mods/Cool Mod/cool.gob"),
          file("Mods/Cool Mod/readme.txt")},
         {{Mod,
           "Cool Mod",
           {"Mods/Cool Mod/cool.gob => cool.gob", "Mods/Cool Mod/readme.txt => readme.txt"}}}},
        {"a doubled wrapper",
         Mod,
         {file("Mod/Mod/mod.gob"), file("Mod/mod/readme.txt")},
         {{Mod, "Download v2", {"Mod/Mod/mod.gob => mod.gob", "Mod/mod/readme.txt => readme.txt"}}}},
        {"a doubled folder inside Mods",
         std::nullopt,
         {file("Mods/Cool/COOL/cool.gob")},
         {{Mod, "Cool", {"Mods/Cool/COOL/cool.gob => cool.gob"}}}},
        {"Mods inside one more folder, in any case, a readme beside it",
         Mod,
         {file("JK/readme.txt"), file("JK/mods/Cool/cool.gob"), file("JK/mods/Cool/episode/a.jkl")},
         {{Mod,
           "Cool",
           {"JK/readme.txt => readme.txt", "JK/mods/Cool/cool.gob => cool.gob",
            "JK/mods/Cool/episode/a.jkl => episode/a.jkl"}}}},
        {"a cog pack in the game's Cogs folder inside one more folder",
         std::nullopt,
         {file("JK/Cogs/SuperCogs/a.cog"), file("JK/Cogs/SuperCogs/weapons/b.cog"),
          file("JK/Cogs/SuperCogs/readme.txt")},
         {{Pack,
           "SuperCogs",
           {"JK/Cogs/SuperCogs/a.cog => a.cog", "JK/Cogs/SuperCogs/weapons/b.cog => b.cog",
            "JK/Cogs/SuperCogs/readme.txt => readme.txt"}}}},
        {"the Cogs folder says cog pack on the Mods list",
         Mod,
         {file("COGS/Force Pack/force.cog")},
         {{Pack, "Force Pack", {"COGS/Force Pack/force.cog => force.cog"}}}},
        {"the Mods folder says mod on the Cogs list",
         Pack,
         {file("Mods/Cool/cool.gob"), file("Mods/Cool/cog/x.cog")},
         {{Mod, "Cool", {"Mods/Cool/cool.gob => cool.gob", "Mods/Cool/cog/x.cog => cog/x.cog"}}}},
        {"a folder name Windows cannot take is made safe",
         Mod,
         {file("Mods/con/c.gob"), file("Mods/  ./x.gob")},
         {{Mod, "_con", {"Mods/con/c.gob => c.gob"}}, {Mod, "Download v2", {"Mods/  ./x.gob => x.gob"}}}},
        {"two mods side by side",
         Mod,
         {file("Alpha/alpha.gob"), file("Beta/beta.gob"), file("beta/Beta.txt")},
         {{Mod, "Alpha", {"Alpha/alpha.gob => alpha.gob"}},
          {Mod, "Beta", {"Beta/beta.gob => beta.gob", "beta/Beta.txt => Beta.txt"}}}},
        {"side by side in one more folder, each doubled",
         std::nullopt,
         {file("Pack/Alpha/Alpha/alpha.gob"), file("Pack/Beta/beta.gob")},
         {{Mod, "Alpha", {"Pack/Alpha/Alpha/alpha.gob => alpha.gob"}},
          {Mod, "Beta", {"Pack/Beta/beta.gob => beta.gob"}}}},
        {"documents beside side-by-side mods go with each, but not over its own",
         Mod,
         {file("readme.txt"), file("Alpha/alpha.gob"), file("Beta/beta.gob"), file("Beta/README.TXT"),
          file("shot.png")},
         {{Mod,
           "Alpha",
           {"readme.txt => readme.txt", "Alpha/alpha.gob => alpha.gob", "shot.png => shot.png"}},
          {Mod,
           "Beta",
           {"Beta/beta.gob => beta.gob", "Beta/README.TXT => README.TXT", "shot.png => shot.png"}}}},
        {"a Mac's shadows beside side-by-side mods",
         Mod,
         {file("Alpha/alpha.gob"), file("__MACOSX/Alpha/._alpha.gob"), file("Beta/beta.gob"),
          file("__MACOSX/._Beta"), file("Beta/.DS_Store")},
         {{Mod, "Alpha", {"Alpha/alpha.gob => alpha.gob"}}, {Mod, "Beta", {"Beta/beta.gob => beta.gob"}}}},
        {"several mods in Mods, with a readme loose in it",
         Mod,
         {file("Mods/readme.txt"), file("Mods/Alpha/alpha.gob"), file("Mods/Beta/episode/b.jkl")},
         {{Mod, "Alpha", {"Mods/readme.txt => readme.txt", "Mods/Alpha/alpha.gob => alpha.gob"}},
          {Mod, "Beta", {"Mods/readme.txt => readme.txt", "Mods/Beta/episode/b.jkl => episode/b.jkl"}}}},
        {"a mod and its cog pack",
         Mod,
         {file("Mods/Cool/cool.gob"), file("Cogs/Cool Cogs/a.cog")},
         {{Mod, "Cool", {"Mods/Cool/cool.gob => cool.gob"}},
          {Pack, "Cool Cogs", {"Cogs/Cool Cogs/a.cog => a.cog"}}}},
        {"one folder with a .gob beside documents, named as a wrapper is",
         Mod,
         {file("Alpha/alpha.gob"), file("readme.txt")},
         {{Mod, "Download v2", {"Alpha/alpha.gob => alpha.gob", "readme.txt => readme.txt"}}}},
        {"a cog pack's alternatives in folders of their own, cogs of one name in each",
         Pack,
         {file("Pack/readme.txt"), file("Pack/Option A/a.cog"), file("Pack/Option A/b.cog"),
          file("Pack/Option B/a.cog")},
         {{Pack,
           "Option A",
           {"Pack/readme.txt => readme.txt", "Pack/Option A/a.cog => a.cog", "Pack/Option A/b.cog => b.cog"}},
          {Pack, "Option B", {"Pack/readme.txt => readme.txt", "Pack/Option B/a.cog => a.cog"}}}},
        {"cog packs side by side in Cogs",
         std::nullopt,
         {file("Cogs/One/a.cog"), file("Cogs/Two/b.cog")},
         {{Pack, "One", {"Cogs/One/a.cog => a.cog"}}, {Pack, "Two", {"Cogs/Two/b.cog => b.cog"}}}},
        // What stays one mod: the game's folders at its root, or folders not each a mod of their own.
        {"the game's folders at the root, with documents",
         Mod,
         {file("episode/a.jkl"), file("resource/mat/b.mat"), file("readme.txt")},
         {{Mod,
           "Download v2",
           {"episode/a.jkl => episode/a.jkl", "resource/mat/b.mat => resource/mat/b.mat",
            "readme.txt => readme.txt"}}}},
        {"the game's folders in a wrapper",
         Mod,
         {file("Level/episode/a.jkl"), file("Level/resource/b.mat")},
         {{Mod,
           "Download v2",
           {"Level/episode/a.jkl => episode/a.jkl", "Level/resource/b.mat => resource/b.mat"}}}},
        {"a game folder beside mod folders",
         Mod,
         {file("Alpha/alpha.gob"), file("Beta/beta.gob"), file("cog/x.cog")},
         {{Mod,
           "Download v2",
           {"Alpha/alpha.gob => Alpha/alpha.gob", "Beta/beta.gob => Beta/beta.gob",
            "cog/x.cog => cog/x.cog"}}}},
        {"a folder without a .gob of its own",
         Mod,
         {file("Alpha/alpha.gob"), file("Extras/hd/hd.gob")},
         {{Mod,
           "Download v2",
           {"Alpha/alpha.gob => Alpha/alpha.gob", "Extras/hd/hd.gob => Extras/hd/hd.gob"}}}},
        {"a file for the game beside the folders",
         Mod,
         {file("Alpha/alpha.gob"), file("Beta/beta.gob"), file("main.gob")},
         {{Mod,
           "Download v2",
           {"Alpha/alpha.gob => Alpha/alpha.gob", "Beta/beta.gob => Beta/beta.gob",
            "main.gob => main.gob"}}}},
        {"a file loose in Mods",
         Mod,
         {file("Mods/Alpha/alpha.gob"), file("Mods/loose.gob")},
         {{Mod, "Download v2", {"Mods/Alpha/alpha.gob => Alpha/alpha.gob", "Mods/loose.gob => loose.gob"}}}},
    };
    for (const Case& c : cases) {
        const ArchiveListing listing = listingOf(c.entries);
        const std::vector<ArchivePlan> plans = planArchive(listing, "Download v2.zip", c.droppedOn);
        EXPECT_EQ(plans.size(), c.plans.size()) << c.why;
        if (plans.size() != c.plans.size())
            continue;
        for (std::size_t i = 0; i < plans.size(); ++i) {
            EXPECT_EQ(plans[i].refusal, "") << c.why;
            EXPECT_EQ(plans[i].kind, c.plans[i].kind) << c.why;
            EXPECT_EQ(plans[i].name, c.plans[i].name) << c.why;
            EXPECT_EQ(placed(listing, plans[i]), c.plans[i].placed) << c.why;
            EXPECT_EQ(plans[i].bytes, 10 * c.plans[i].placed.size()) << c.why;
        }
    }
}

TEST(ArchivePlanTest, TellsTheLinksItSkipsWithTheFirstOfSeveralMods) {
    const ArchiveListing listing =
        listingOf({file("Alpha/alpha.gob"), file("Beta/beta.gob"), entryOf(Kind::SymbolicLink, "Beta/up")});
    const std::vector<ArchivePlan> plans = planArchive(listing, "x.zip", ContentKind::Mod);
    ASSERT_EQ(plans.size(), 2U);
    EXPECT_EQ(plans[0].skipped, std::vector<std::string>{"Beta/up"});
    EXPECT_TRUE(plans[1].skipped.empty());
}

TEST(ArchivePlanTest, OffersOnlyCogsAndDocumentsAsACogPack) {
    const std::vector<ArchiveEntry> cogsAndDocuments{file("A.COG"), file("README.TXT"), file("shot.jpeg"),
                                                     file("info.nfo")};
    const std::vector<ArchiveEntry> cogsAndLevel{file("a.cog"), file("readme.txt"), file("level.gob")};
    struct Case {
        std::vector<ArchiveEntry> entries;
        std::optional<ContentKind> droppedOn;
        ContentKind kind;
    };
    const Case cases[] = {
        {cogsAndDocuments, ContentKind::Mod, ContentKind::CogPack},
        {cogsAndDocuments, std::nullopt, ContentKind::CogPack},
        {cogsAndDocuments, ContentKind::CogPack, ContentKind::CogPack},
        {cogsAndLevel, ContentKind::Mod, ContentKind::Mod},
        {cogsAndLevel, std::nullopt, ContentKind::Mod},
        {cogsAndLevel, ContentKind::CogPack, ContentKind::CogPack},
    };
    for (const Case& c : cases) {
        const ArchivePlan plan = onePlan(listingOf(c.entries), "x.zip", c.droppedOn);
        EXPECT_EQ(plan.refusal, "");
        EXPECT_EQ(plan.kind, c.kind) << c.entries.back().name << " dropped on "
                                     << (c.droppedOn ? testing::PrintToString(*c.droppedOn) : "no list");
    }
}

TEST(ArchivePlanTest, RefusesTheWholeArchiveNamingTheEntriesConcerned) {
    struct Case {
        std::string why;
        std::vector<ArchiveEntry> entries;
        std::optional<ContentKind> droppedOn;
        std::vector<std::string> named;
    };
    ArchiveEntry locked = file("secret/level.gob");
    locked.encrypted = true;
    const Case cases[] = {
        {"absolute", {file("readme.txt"), file("/etc/cron.d/x")}, ContentKind::Mod, {"/etc/cron.d/x"}},
        {"up and out",
         {file("a.gob"), file("..\\..\\windows\\evil.dll"), file("mod/../../x")},
         ContentKind::Mod,
         {"..\\..\\windows\\evil.dll", "mod/../../x"}},
        {"drive", {file("C:\\game\\x.gob"), file("c:x.gob")}, std::nullopt, {"C:\\game\\x.gob", "c:x.gob"}},
        {"a drive once the wrapper goes",
         {file("wrap/D:x.gob"), file("wrap/y.gob")},
         std::nullopt,
         {"wrap/D:x.gob"}},
        {"a drive once the cog is flattened", {file("cogs/e:x.cog")}, std::nullopt, {"cogs/e:x.cog"}},
        {"network share", {file("\\\\server\\share\\x.gob")}, std::nullopt, {"\\\\server\\share\\x.gob"}},
        {"an escaping link", {file("a.gob"), entryOf(Kind::SymbolicLink, "../up")}, std::nullopt, {"../up"}},
        {"a NUL cuts the name short", {file(std::string("a.gob\0/x", 8))}, std::nullopt, {}},
        {"password",
         {file("readme.txt"), locked},
         ContentKind::Mod,
         {"password-protected archives are not supported", "secret/level.gob"}},
        {"cogs of one name",
         {file("a/x.cog"), file("b/X.COG"), file("y.cog")},
         ContentKind::CogPack,
         {"a/x.cog", "b/X.COG"}},
        {"a cog beside its namesake",
         {file("x.cog"), file("sub/x.cog")},
         std::nullopt,
         {"x.cog", "sub/x.cog"}},
        {"a file and a folder", {file("a"), file("A/b.gob")}, ContentKind::Mod, {"a"}},
        {"empty", {}, ContentKind::Mod, {}},
        {"nothing but folders and links",
         {folder("a/"), entryOf(Kind::SymbolicLink, "a/b")},
         ContentKind::Mod,
         {}},
        {"documents only", {file("readme.txt"), file("shot.png")}, ContentKind::Mod, {}},
        {"no cog for the Cogs list", {file("level.gob")}, ContentKind::CogPack, {}},
        // One mod of several that cannot be installed holds back the others.
        {"a file and a folder in one of two mods",
         {file("Alpha/alpha.gob"), file("Beta/beta.gob"), file("Beta/x"), file("Beta/X/y.txt")},
         ContentKind::Mod,
         {"files that are also folders", "x"}},
        {"a pack of documents only beside a mod",
         {file("Mods/Cool/cool.gob"), file("Cogs/Docs/a.txt")},
         std::nullopt,
         {"no .cog files"}},
        // Too long for Linux to write, whatever the game folder: a name, and a path of short names.
        {"a name too long",
         {file("Mod/" + std::string(256, 'n') + ".gob"), file("Mod/b.gob")},
         ContentKind::Mod,
         {"paths too long to be written", std::string(60, 'n') + "\u2026"}},
        {"a path too long",
         {file(std::string("Mod/") + deepPath(4400)), file("Mod/b.gob")},
         ContentKind::Mod,
         {"paths too long to be written"}},
        // Each under a hundred megabytes, together past it and a hundred times the archive.
        {"a bomb split over two mods",
         {file("Alpha/a.gob", 60'000'000), file("Beta/b.gob", 60'000'000)},
         ContentKind::Mod,
         {"114 MB, more than a hundred times its size"}},
    };
    for (const Case& c : cases) {
        const ArchivePlan plan = onePlan(listingOf(c.entries), c.why, c.droppedOn);
        EXPECT_NE(plan.refusal, "") << c.why;
        for (const std::string& name : c.named)
            EXPECT_NE(plan.refusal.find(name), std::string::npos) << c.why << ": " << plan.refusal;
        EXPECT_TRUE(plan.files.empty()) << c.why;
    }
}

TEST(ArchivePlanTest, NamesTheFirstTenOfALongListAndCountsTheRest) {
    std::vector<ArchiveEntry> entries;
    for (int i = 0; i < 25; ++i)
        entries.push_back(file("../x" + std::to_string(i)));
    const ArchivePlan plan = onePlan(listingOf(entries), "x.zip", ContentKind::Mod);
    EXPECT_NE(plan.refusal.find("../x9"), std::string::npos) << plan.refusal;
    EXPECT_EQ(plan.refusal.find("../x10"), std::string::npos) << plan.refusal;
    EXPECT_NE(plan.refusal.find("15 more"), std::string::npos) << plan.refusal;
}

TEST(ArchivePlanTest, RefusesAnArchiveThatExpandsPastAHundredTimesItsSizeAndPastAHundredMegabytes) {
    constexpr std::uint64_t MB = 1000 * 1000;
    constexpr std::uint64_t Most = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        std::vector<std::uint64_t> sizes;
        std::uint64_t archiveBytes;
        bool refused;
    };
    const Case cases[] = {
        {{150 * MB, 50 * MB}, 1 * MB, true},
        {{150 * MB, 50 * MB}, 2 * MB, false}, // exactly a hundred times
        {{60 * MB}, 10'000, false},           // a hundred times over, but small
        {{101 * MB}, 1 * MB, true},
        {{Most / 2 + 1, Most / 2 + 1}, 1 * MB, true}, // a sum that would wrap round to a small one
        {{Most}, Most, false},
    };
    for (const Case& c : cases) {
        std::vector<ArchiveEntry> entries;
        for (const std::uint64_t size : c.sizes)
            entries.push_back(file("level" + std::to_string(entries.size()) + ".gob", size));
        const ArchivePlan plan = onePlan(listingOf(entries, c.archiveBytes), "x.zip", ContentKind::Mod);
        EXPECT_EQ(plan.refusal.empty(), !c.refused)
            << c.sizes.front() << " from " << c.archiveBytes << ": " << plan.refusal;
    }
}

} // namespace
