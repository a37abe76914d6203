#include "archive/LibArchives.h"

#include "platform/FileSystem.h"
#include "support/FolderSnapshot.h"
#include "support/TempDir.h"
#include "support/TestArchives.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <locale.h>
#include <map>
#include <random>
#include <stdexcept>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Kind = ArchiveEntry::Kind;
using Files = std::map<std::string, std::string>;

// Letters no compressor shrinks by much, so that an archive cut in two is cut inside an entry's data.
std::string noise(std::size_t size, unsigned seed) {
    constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::minstd_rand random(seed);
    std::string text(size, ' ');
    for (char& letter : text)
        letter = Letters[random() % Letters.size()];
    return text;
}

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void overwrite(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

// The entries by name: a 7z puts the entries with data before the empty ones and the folders,
// whatever order they were added in.
std::map<std::string, ArchiveEntry> byName(const ArchiveListing& listing) {
    std::map<std::string, ArchiveEntry> entries;
    for (const ArchiveEntry& entry : listing.entries)
        entries[entry.name] = entry;
    return entries;
}

std::size_t indexOf(const ArchiveListing& listing, const std::string& name) {
    for (std::size_t i = 0; i < listing.entries.size(); ++i) {
        if (listing.entries[i].name == name)
            return i;
    }
    throw std::out_of_range("no entry " + name);
}

// The entry of listing at index, placed at path, as a plan places it.
ArchivePlacement placed(const ArchiveListing& listing, std::size_t index, std::string path) {
    const ArchiveEntry& entry = listing.entries.at(index);
    return {index, std::move(path), entry.size, entryNameKey(entry.name)};
}

// Every file entry, each at its own name.
std::vector<ArchivePlacement> filesAtTheirNames(const ArchiveListing& listing) {
    std::vector<ArchivePlacement> placements;
    for (std::size_t i = 0; i < listing.entries.size(); ++i) {
        if (listing.entries[i].kind == Kind::File)
            placements.push_back(placed(listing, i, listing.entries[i].name));
    }
    return placements;
}

// What a call threw, by kind and message, or "none".
std::string failureOf(const std::function<void()>& call) {
    try {
        call();
        return "none";
    } catch (const ArchiveError& error) {
        return std::string("ArchiveError: ") + error.what();
    } catch (const FileSystemError& error) {
        return std::string("FileSystemError: ") + error.what();
    }
}

// What call threw, run in a child process as a user the files of the test are not readable to:
// root reads a file of mode 000, so a root child becomes nobody first.
std::string failureAsAnotherUser(const std::function<void()>& call) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        constexpr uid_t Nobody = 65534;
        const std::string failure = ::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                                        ? "cannot become nobody"
                                        : failureOf(call);
        const bool told =
            ::write(pipeEnds[1], failure.data(), failure.size()) == static_cast<ssize_t>(failure.size());
        ::_exit(told ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string failure;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        failure.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return failure;
}

const ExtractProgress Quiet = [](const std::string&, std::uint64_t, std::uint64_t) { return true; };

const TestArchiveFormat Zip{"zip", "", "", ""};
const TestArchiveFormat StoredZip{"zip", "", "zip:compression=store", ""};
const TestArchiveFormat Zip64{"zip", "", "zip:zip64", ""};
const TestArchiveFormat SevenZip{"7zip", "", "", ""};
const TestArchiveFormat StoredSevenZip{"7zip", "", "7zip:compression=store", ""};
const TestArchiveFormat TarGz{"pax", "gzip", "", ""};
const TestArchiveFormat TarXz{"pax", "xz", "", ""};

class LibArchivesTest : public ::testing::Test {
protected:
    fs::path write(const std::string& name, const TestArchiveFormat& format,
                   const std::vector<TestEntry>& entries) const {
        const fs::path file = m_dir.path() / name;
        writeTestArchive(file, format, entries);
        return file;
    }

    // A new, empty folder to extract into.
    fs::path target(const std::string& name = "out") const { return m_dir.folder(name); }

    TempDir m_dir;
    LibArchives m_archives;
};

TEST_F(LibArchivesTest, ListsAndUnpacksEachFormat) {
    const std::string level = noise(300'000, 1); // more than one read block
    const std::vector<TestEntry> entries = {{"Mod/", "", Kind::Folder, ""},
                                            {"Mod/readme.txt", "A mod.\r\n"},
                                            {"Mod/Data/level.gob", level},
                                            {"Mod/empty.txt", ""}};
    const std::map<std::string, ArchiveEntry> listed = {
        {"Mod/", {"Mod/", Kind::Folder, 0, false, ""}},
        {"Mod/readme.txt", {"Mod/readme.txt", Kind::File, 8, false, ""}},
        {"Mod/Data/level.gob", {"Mod/Data/level.gob", Kind::File, 300'000, false, ""}},
        {"Mod/empty.txt", {"Mod/empty.txt", Kind::File, 0, false, ""}}};
    const std::vector<std::pair<std::string, TestArchiveFormat>> formats = {{"mod.zip", Zip},
                                                                            {"mod64.zip", Zip64},
                                                                            {"mod.7z", SevenZip},
                                                                            {"mod.tar.gz", TarGz},
                                                                            {"mod.tar.xz", TarXz}};
    for (const auto& [name, format] : formats) {
        SCOPED_TRACE(name);
        const fs::path file = write(name, format, entries);
        const ArchiveListing listing = m_archives.list(file);
        EXPECT_EQ(byName(listing), listed);
        EXPECT_EQ(listing.archiveBytes, fs::file_size(file));

        const fs::path all = target(name + "-all");
        EXPECT_TRUE(m_archives.extract(file, filesAtTheirNames(listing), all, Quiet));
        EXPECT_EQ(snapshot(all), (Files{{"Mod", "folder"},
                                        {"Mod/readme.txt", "A mod.\r\n"},
                                        {"Mod/Data", "folder"},
                                        {"Mod/Data/level.gob", level},
                                        {"Mod/empty.txt", ""}}));

        // Placed out of order, one entry twice, the wrapping folder dropped, the rest left out.
        const fs::path some = target(name + "-some");
        const std::size_t levelAt = indexOf(listing, "Mod/Data/level.gob");
        const std::vector<ArchivePlacement> placements = {
            placed(listing, levelAt, "Data/level.gob"),
            placed(listing, indexOf(listing, "Mod/readme.txt"), "readme.txt"),
            placed(listing, levelAt, "copy.gob")};
        EXPECT_TRUE(m_archives.extract(file, placements, some, Quiet));
        EXPECT_EQ(snapshot(some), (Files{{"Data", "folder"},
                                         {"Data/level.gob", level},
                                         {"readme.txt", "A mod.\r\n"},
                                         {"copy.gob", level}}));
    }
}

TEST_F(LibArchivesTest, DecodesNamesAsTheyWereStoredWhateverTheLocale) {
    struct Case {
        const char* what;
        TestArchiveFormat format;
        std::string written; // UTF-8, stored in the format's own way
        std::string listed;
    };
    const TestArchiveFormat cp437Zip{"zip", "", "zip:hdrcharset=CP437", ""};
    const Case cases[] = {
        {"zip in CP437, no UTF-8 flag", cp437Zip, "\xc3\x84rger.txt", "\xc3\x84rger.txt"},
        // Stored as the bytes C3 A4, which are also "ä" in UTF-8: the missing flag decides.
        {"zip in CP437 whose bytes read as UTF-8", cp437Zip, "\xe2\x94\x9c\xc3\xb1.txt",
         "\xe2\x94\x9c\xc3\xb1.txt"},
        {"zip flagged UTF-8", Zip, "\xc3\x84rger \xe2\x82\xac.txt", "\xc3\x84rger \xe2\x82\xac.txt"},
        {"7z", SevenZip, "\xc3\x84rger.txt", "\xc3\x84rger.txt"},
        // ustar keeps a name's bytes as they are: not UTF-8, so read as CP437.
        {"tar with a name not in UTF-8", {"ustar", "", "", ""}, "\x8e.txt", "\xc3\x84.txt"},
    };
    // The "C" locale, in which libarchive cannot put "Ä" into a name by itself.
    const locale_t plain = ::newlocale(LC_ALL_MASK, "C", nullptr);
    const locale_t previous = ::uselocale(plain);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = write("names" + std::to_string(n++), c.format, {{c.written, "x"}});
        const ArchiveListing listing = m_archives.list(file);
        ASSERT_EQ(listing.entries.size(), 1u);
        EXPECT_EQ(listing.entries[0].name, c.listed);
    }
    ::uselocale(previous);
    ::freelocale(plain);
}

// No free tool writes rar, so these two are written out byte by byte: one stored file each, a rar 4
// whose name is not flagged as Unicode (the bytes C3 A4, "\u251C\u00F1" in CP437, which would also
// pass for UTF-8 "\u00E4") and a rar 5 (names always UTF-8).
TEST_F(LibArchivesTest, ReadsRarOfBothVersions) {
    struct Case {
        const char* name;
        std::string_view hex;
        std::string entry;
        std::string content;
    };
    const Case cases[] = {
        {"old.rar",
         "526172211a0700cf907300000d0000000000000053c874008026000a0000000a0000000236cfe1700000212114300600"
         "20000000c3a42e74787468656c6c6f2072617234c43d7b00400700",
         "\xe2\x94\x9c\xc3\xb1.txt", "hello rar4"},
        {"new.rar",
         "526172211a070100c51a3332030100000a131c5f1b02020a040a20a0ffe60700000ec3847267657220e282ac2e747874"
         "68656c6c6f207261723519b23a3503050000",
         "\xc3\x84rger \xe2\x82\xac.txt", "hello rar5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        for (std::size_t i = 0; i + 1 < c.hex.size(); i += 2)
            bytes += static_cast<char>(std::stoi(std::string(c.hex.substr(i, 2)), nullptr, 16));
        const fs::path file = m_dir.file(c.name, bytes);
        const ArchiveListing listing = m_archives.list(file);
        EXPECT_EQ(listing.entries,
                  (std::vector<ArchiveEntry>{{c.entry, Kind::File, c.content.size(), false, ""}}));
        const fs::path out = target(std::string(c.name) + "-out");
        EXPECT_TRUE(m_archives.extract(file, {placed(listing, 0, "a.txt")}, out, Quiet));
        EXPECT_EQ(snapshot(out), (Files{{"a.txt", c.content}}));
    }
}

TEST_F(LibArchivesTest, RefusesWhatIsNoArchiveOrIsCutShort) {
    const std::vector<TestEntry> entries = {{"a.txt", noise(200'000, 2)}, {"b.txt", noise(200'000, 3)}};
    const auto cutInHalf = [&](const std::string& name, const TestArchiveFormat& format) {
        const fs::path file = write(name, format, entries);
        fs::resize_file(file, fs::file_size(file) / 2);
        return file;
    };
    struct Case {
        fs::path file;
        std::string says;
    };
    const Case cases[] = {
        {m_dir.file("readme.txt", "Install it by hand."),
         "'readme.txt' is not a zip, 7z, rar or tar archive"},
        {m_dir.file("empty.zip", ""), "'empty.zip' is not a zip, 7z, rar or tar archive"},
        {m_dir.path() / "missing.zip", "Cannot read"},
        {cutInHalf("cut.zip", Zip),
         "'cut.zip' is not a zip, 7z, rar or tar archive, or it is damaged or cut short"},
        {cutInHalf("cut.7z", SevenZip), "'cut.7z' is damaged or cut short"},
        {cutInHalf("cut.tar.gz", TarGz), "'cut.tar.gz' is damaged or cut short"},
        {cutInHalf("cut.tar", {"pax", "", "", ""}), "'cut.tar' is damaged or cut short"},
    };
    // libarchive says nothing, not even an error number, of some archives cut short.
    const auto noReason = ::testing::Not(::testing::EndsWith(std::string(": ") + std::strerror(0)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        EXPECT_THAT(failureOf([&] { m_archives.list(c.file); }),
                    ::testing::AllOf(::testing::HasSubstr("ArchiveError: " + c.says), noReason));
        EXPECT_THAT(failureOf([&] {
                        m_archives.extract(c.file, {{0, "a.txt"}}, target(), Quiet);
                    }),
                    ::testing::AllOf(::testing::StartsWith("ArchiveError: "), noReason));
        EXPECT_TRUE(fs::is_empty(target()));
    }
}

TEST_F(LibArchivesTest, SaysAFileThatCannotBeReadIsNotReadableRatherThanDamaged) {
    const fs::path zip = write("locked.zip", Zip, {{"a.txt", "data"}});
    const fs::path gob = m_dir.file("Level.gob", "GOB data");
    fs::permissions(m_dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    for (const fs::path& file : {zip, gob}) {
        SCOPED_TRACE(file.string());
        fs::permissions(file, fs::perms::none);
        EXPECT_EQ(failureAsAnotherUser([&] { m_archives.list(file); }),
                  "ArchiveError: '" + file.filename().string() + "' cannot be read (permission denied)");
    }
}

TEST_F(LibArchivesTest, NeverPassesDamagedOrEncryptedDataForGood) {
    const std::string content = noise(100'000, 4);
    const auto damaged = [&](const std::string& name, const TestArchiveFormat& format) {
        const fs::path file = write(name, format, {{"a.txt", content}});
        std::string bytes = contentOf(file);
        const std::size_t at = bytes.find(content.substr(50'000, 64));
        EXPECT_NE(at, std::string::npos);
        bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
        overwrite(file, bytes);
        return file;
    };
    // Deflate64 (method 9), which Windows' own zip folders write for large files and this
    // libarchive does not unpack: the method of a stored zip's entry changed to it.
    const auto deflate64 = [&] {
        const fs::path file = write("deflate64.zip", StoredZip, {{"a.txt", content}});
        std::string bytes = contentOf(file);
        for (const auto& [header, methodAt] : {std::pair{std::string("PK\x03\x04"), 8}, {"PK\x01\x02", 10}})
            bytes[bytes.find(header) + methodAt] = 9;
        overwrite(file, bytes);
        return file;
    };
    struct Case {
        fs::path file;
        std::string says;
    };
    const Case cases[] = {
        {deflate64(),
         "ArchiveError: 'deflate64.zip' is packed in a way this program cannot unpack (at 'a.txt')"},
        {damaged("flipped.zip", StoredZip),
         "ArchiveError: 'flipped.zip' is damaged or cut short (at 'a.txt')"},
        {damaged("flipped.7z", StoredSevenZip),
         "ArchiveError: 'flipped.7z' is damaged or cut short (at 'a.txt')"},
        {write("locked.zip", {"zip", "", "zip:encryption=zipcrypt", "secret"}, {{"a.txt", content}}),
         "ArchiveError: 'locked.zip': password-protected archives are not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const ArchiveListing listing = m_archives.list(c.file);
        ASSERT_EQ(listing.entries.size(), 1u);
        EXPECT_EQ(listing.entries[0].encrypted, c.file.filename() == "locked.zip");
        const fs::path out = target(c.file.filename().string() + "-out");
        EXPECT_THAT(failureOf([&] { m_archives.extract(c.file, {placed(listing, 0, "a.txt")}, out, Quiet); }),
                    ::testing::StartsWith(c.says));
    }
}

TEST_F(LibArchivesTest, ListsLinksAndNeverWritesThem) {
    const std::vector<TestEntry> entries = {{"Mod/a.txt", "data"},
                                            {"Mod/up", "", Kind::SymbolicLink, "../../outside"},
                                            {"Mod/same", "", Kind::HardLink, "Mod/a.txt"}};
    const std::vector<ArchiveEntry> listed = {{"Mod/a.txt", Kind::File, 4, false, ""},
                                              {"Mod/up", Kind::SymbolicLink, 0, false, "../../outside"},
                                              {"Mod/same", Kind::HardLink, 0, false, "Mod/a.txt"}};
    const fs::path file = write("links.tar", {"pax", "", "", ""}, entries);
    const fs::path zip = write("links.zip", Zip, {entries[0], entries[1]});
    EXPECT_EQ(m_archives.list(file).entries, listed);
    EXPECT_EQ(m_archives.list(zip).entries, (std::vector<ArchiveEntry>{listed[0], listed[1]}));

    // Only a plain file is written, even where a link is placed, as an archive changed since it was
    // listed would place one.
    const ArchiveListing listing = m_archives.list(file);
    for (const auto& [index, path] : {std::pair<std::size_t, const char*>{1, "up"}, {2, "same"}}) {
        SCOPED_TRACE(path);
        const fs::path out = target(path);
        EXPECT_THAT(failureOf([&] {
                        m_archives.extract(file, {placed(listing, 0, "a.txt"), placed(listing, index, path)},
                                           out, Quiet);
                    }),
                    ::testing::HasSubstr("changed while it was being unpacked"));
        EXPECT_EQ(snapshot(out), (Files{{"a.txt", "data"}}));
    }
}

TEST_F(LibArchivesTest, WritesNothingOfAnArchiveChangedSinceItWasListed) {
    const std::vector<TestEntry> listed = {{"Mod/a.txt", "first"}, {"Mod/b.txt", "second"}};
    struct Case {
        const char* what;
        std::vector<TestEntry> now;
    };
    const Case cases[] = {
        {"an entry renamed", {{"Mod/a.txt", "first"}, {"Mod/c.txt", "second"}}},
        {"an entry of another size", {{"Mod/a.txt", "first"}, {"Mod/b.txt", "second, longer"}}},
        {"an entry gone", {{"Mod/a.txt", "first"}}},
        {"an entry now a link", {{"Mod/a.txt", "first"}, {"Mod/b.txt", "", Kind::SymbolicLink, "/etc"}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "changed" + std::to_string(n++) + ".tar.xz";
        const ArchiveListing listing = m_archives.list(write(name, TarXz, listed));
        const fs::path file = write(name, TarXz, c.now);
        const fs::path out = target(name + "-out");
        EXPECT_THAT(failureOf([&] { m_archives.extract(file, {placed(listing, 1, "b.txt")}, out, Quiet); }),
                    ::testing::HasSubstr("changed while it was being unpacked"));
        EXPECT_TRUE(fs::is_empty(out));
    }
}

TEST_F(LibArchivesTest, TakesABareGobAsAnArchiveOfItself) {
    const std::string packed = "GOB " + noise(70'000, 5);
    const fs::path gob = m_dir.file("Dark Temple.GoB", packed);
    const ArchiveListing listing = m_archives.list(gob);
    EXPECT_EQ(listing.entries,
              (std::vector<ArchiveEntry>{{"Dark Temple.GoB", Kind::File, packed.size(), false, ""}}));
    EXPECT_EQ(listing.archiveBytes, packed.size());

    const fs::path out = target();
    EXPECT_TRUE(m_archives.extract(gob, {placed(listing, 0, "Dark Temple.GoB")}, out, Quiet));
    EXPECT_EQ(snapshot(out), (Files{{"Dark Temple.GoB", packed}}));
    EXPECT_EQ(contentOf(gob), packed);
}

TEST_F(LibArchivesTest, ReadsAFolderAsAnArchiveWithoutFollowingItsLinks) {
    const std::string level = noise(300'000, 6);
    m_dir.file("Dropped Mod/readme.txt", "Hi");
    m_dir.file("Dropped Mod/Data/level.gob", level);
    m_dir.file("Dropped Mod/\x8e.txt", "cp437");
    m_dir.file("elsewhere/secret.txt", "not part of the mod");
    fs::create_directory_symlink("../../elsewhere", m_dir.path() / "Dropped Mod/Data/away");

    const ArchiveListing listing = m_archives.list(m_dir.path() / "Dropped Mod/");
    EXPECT_EQ(byName(listing),
              (std::map<std::string, ArchiveEntry>{
                  {"readme.txt", {"readme.txt", Kind::File, 2, false, ""}},
                  {"Data", {"Data", Kind::Folder, 0, false, ""}},
                  {"Data/level.gob", {"Data/level.gob", Kind::File, 300'000, false, ""}},
                  {"Data/away", {"Data/away", Kind::SymbolicLink, 0, false, "../../elsewhere"}},
                  {"\xc3\x84.txt", {"\xc3\x84.txt", Kind::File, 5, false, ""}}}));
    EXPECT_EQ(listing.archiveBytes, 2u + 300'000u + 5u);

    const fs::path out = target();
    EXPECT_TRUE(m_archives.extract(m_dir.path() / "Dropped Mod", filesAtTheirNames(listing), out, Quiet));
    EXPECT_EQ(
        snapshot(out),
        (Files{
            {"readme.txt", "Hi"}, {"Data", "folder"}, {"Data/level.gob", level}, {"\xc3\x84.txt", "cp437"}}));
}

TEST_F(LibArchivesTest, WritesNothingOutsideTheFolderNorOverAnything) {
    const fs::path file = write("mod.zip", Zip, {{"a.txt", "from the archive"}});
    const ArchiveListing listing = m_archives.list(file);
    const fs::path elsewhere = m_dir.folder("elsewhere");
    struct Case {
        std::string path;
        std::function<void(const fs::path& out)> before;
        std::string says;
    };
    const auto nothing = [](const fs::path&) {};
    const Case cases[] = {
        {"../escape.txt", nothing, "ArchiveError: Refusing to write '../escape.txt'"},
        {"Data/../../escape.txt", nothing, "ArchiveError: Refusing to write 'Data/../../escape.txt'"},
        {"/tmp/escape.txt", nothing, "ArchiveError: Refusing to write '/tmp/escape.txt'"},
        {"Data//a.txt", nothing, "ArchiveError: Refusing to write 'Data//a.txt'"},
        {std::string("a.txt\0/../x", 11), nothing, "ArchiveError: Refusing to write"},
        {"Data/a.txt", [&](const fs::path& out) { fs::create_directory_symlink(elsewhere, out / "Data"); },
         "FileSystemError: Cannot create folder"},
        {"a.txt", [&](const fs::path& out) { fs::create_symlink(elsewhere / "a.txt", out / "a.txt"); },
         "FileSystemError: Cannot write"},
        {"a.txt", [](const fs::path& out) { overwrite(out / "a.txt", "the player's own"); },
         "FileSystemError: Cannot write"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const fs::path out = target("out" + std::to_string(n++));
        c.before(out);
        const Files before = snapshot(m_dir.path());
        EXPECT_THAT(failureOf([&] { m_archives.extract(file, {placed(listing, 0, c.path)}, out, Quiet); }),
                    ::testing::StartsWith(c.says));
        EXPECT_EQ(snapshot(m_dir.path()), before);
    }
}

TEST_F(LibArchivesTest, TellsProgressAndStopsWhenCancelled) {
    const std::vector<TestEntry> entries = {
        {"a.gob", noise(400'000, 7)}, {"b.txt", ""}, {"c.gob", noise(400'000, 8)}};
    const fs::path file = write("mod.7z", SevenZip, entries);
    const ArchiveListing listing = m_archives.list(file);
    const std::vector<ArchivePlacement> placements = filesAtTheirNames(listing);
    struct Told {
        std::string entry;
        std::uint64_t done;
        std::uint64_t total;
    };
    std::vector<Told> told;
    ASSERT_TRUE(m_archives.extract(file, placements, target("whole"),
                                   [&](const std::string& entry, std::uint64_t done, std::uint64_t total) {
                                       told.push_back({entry, done, total});
                                       return true;
                                   }));
    ASSERT_FALSE(told.empty());
    std::vector<std::string> order;
    for (std::size_t i = 0; i < told.size(); ++i) {
        EXPECT_EQ(told[i].total, 800'000u);
        if (i > 0) {
            EXPECT_GE(told[i].done, told[i - 1].done);
        }
        if (order.empty() || order.back() != told[i].entry)
            order.push_back(told[i].entry);
    }
    EXPECT_EQ(told.back().done, 800'000u);
    // In the order the archive holds them, which is not the order they were added in: 7z keeps
    // empty files apart from those with data.
    std::vector<std::string> listed;
    for (const ArchiveEntry& entry : listing.entries)
        listed.push_back(entry.name);
    EXPECT_EQ(order, listed);
    EXPECT_EQ(listed.size(), 3u);

    // Cancelled inside the first file: the rest is never begun.
    const fs::path out = target("cancelled");
    EXPECT_FALSE(
        m_archives.extract(file, placements, out,
                           [](const std::string&, std::uint64_t done, std::uint64_t) { return done == 0; }));
    EXPECT_FALSE(fs::exists(out / "b.txt"));
    EXPECT_FALSE(fs::exists(out / "c.gob"));
}

} // namespace
