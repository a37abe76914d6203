#include "core/shortcut/LnkFile.h"
#include "core/shortcut/WinePath.h"
#include "fakes/FakeShellLink.h"
#include "lnk/LnkShellLink.h"
#include "support/TempDir.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using lnk::Bytes;

// --- Helpers ---------------------------------------------------------------------------------------

// Builds bytes field by field, so fixtures spell out the file layout independently of our writer.
class ByteBuilder {
public:
    ByteBuilder& u8(std::uint8_t v) {
        m_bytes.push_back(v);
        return *this;
    }
    ByteBuilder& u16(std::uint16_t v) {
        return u8(static_cast<std::uint8_t>(v)).u8(static_cast<std::uint8_t>(v >> 8));
    }
    ByteBuilder& u32(std::uint32_t v) {
        return u16(static_cast<std::uint16_t>(v)).u16(static_cast<std::uint16_t>(v >> 16));
    }
    ByteBuilder& u64(std::uint64_t v) {
        return u32(static_cast<std::uint32_t>(v)).u32(static_cast<std::uint32_t>(v >> 32));
    }
    ByteBuilder& ansi(std::string_view text) {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    ByteBuilder& utf16(std::u16string_view text) {
        for (char16_t c : text)
            u16(c);
        return *this;
    }
    ByteBuilder& bytes(const Bytes& more) {
        m_bytes.insert(m_bytes.end(), more.begin(), more.end());
        return *this;
    }
    ByteBuilder& zeros(std::size_t n) {
        m_bytes.insert(m_bytes.end(), n, 0);
        return *this;
    }
    std::size_t size() const { return m_bytes.size(); }
    Bytes build() const { return m_bytes; }

private:
    Bytes m_bytes;
};

const Bytes shellLinkClsid = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                              0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
const Bytes myComputerItem = {0x1F, 0x50, 0xE0, 0x4F, 0xD0, 0x20, 0xEA, 0x3A, 0x69,
                              0x10, 0xA2, 0xD8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D};

ByteBuilder header(std::uint32_t flags) {
    ByteBuilder b;
    b.u32(0x4C).bytes(shellLinkClsid).u32(flags);
    b.u32(0x20);                                                               // attributes
    b.u64(0x01D9000000000001).u64(0x01D9000000000002).u64(0x01D9000000000003); // times
    b.u32(4096).u32(static_cast<std::uint32_t>(-2)).u32(7).u16(0x0641);        // size, icon, show, hot key
    return b.zeros(10);
}

// A local-drive LinkInfo laid out by hand: 0x1C header, volume ID, ANSI path, empty suffix.
Bytes handLinkInfo(std::string_view ansiPath) {
    const std::uint32_t volumeOffset = 0x1C;
    const std::uint32_t pathOffset = volumeOffset + 0x11;
    const auto suffixOffset = static_cast<std::uint32_t>(pathOffset + ansiPath.size() + 1);
    ByteBuilder b;
    b.u32(suffixOffset + 1).u32(0x1C).u32(1).u32(volumeOffset).u32(pathOffset).u32(0).u32(suffixOffset);
    b.u32(0x11).u32(3).u32(0x1234).u32(0x10).u8(0);
    b.ansi(ansiPath).u8(0).u8(0);
    return b.build();
}

Bytes toBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A path inside dir; unlike TempDir::file, it creates nothing.
std::string pathIn(const TempDir& dir, const std::string& name) {
    return (dir.path() / name).string();
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

lnk::LnkFile parseOrFail(const Bytes& bytes) {
    lnk::ParseResult result = lnk::parse(bytes);
    if (!result)
        throw std::runtime_error("unexpected parse error: " + result.error().describe());
    return std::move(result).value();
}

lnk::ExtraDataBlock blockOfSize(std::uint32_t signature, std::size_t totalSize, std::uint8_t fill) {
    return lnk::ExtraDataBlock{signature, Bytes(totalSize - 8, fill)};
}

// A shortcut as Windows might leave it after the player edited it: every user field set, plus the
// blocks Windows adds about its target (C:\Old\old.exe).
lnk::LnkFile existingShortcut() {
    lnk::LnkFile link;
    lnk::setTarget(link, "C:\\Old\\old.exe", "C:\\Old");
    link.flags |= lnk::flag::hasExpIcon | lnk::flag::runAsUser | lnk::flag::runWithShimLayer |
                  lnk::flag::hasExpString | lnk::flag::hasDarwinId | lnk::flag::enableTargetMetadata |
                  lnk::flag::forceNoLinkInfo | lnk::flag::preferEnvironmentPath | lnk::flag::hasLogo3Id;
    link.fileAttributes = 0x20;
    link.creationTime = 0x01D9AAAA00000000;
    link.accessTime = 0x01D9BBBB00000000;
    link.writeTime = 0x01D9CCCC00000000;
    link.fileSize = 123456;
    link.name = "Jedi Knight (modded)";
    link.workingDir = "C:\\Old";
    link.arguments = "-old";
    link.iconLocation = "%SystemRoot%\\system32\\shell32.dll";
    link.iconIndex = 41;
    link.hotKey = 0x0641;
    link.showCommand = 3;

    ByteBuilder tracker;
    tracker.u32(0x58).u32(0).ansi("oldpc").zeros(11).zeros(64);
    ByteBuilder codePage;
    codePage.u32(437);
    ByteBuilder iconEnvironment;
    iconEnvironment.ansi("%SystemRoot%\\jk.ico")
        .zeros(260 - 19)
        .utf16(u"%SystemRoot%\\jk.ico")
        .zeros(520 - 38);
    link.extraData = {
        blockOfSize(lnk::block::console, 0xCC, 0x11),
        {lnk::block::tracker, tracker.build()},
        {lnk::block::consoleCodePage, codePage.build()},
        blockOfSize(lnk::block::environmentVariable, 0x314, 0),
        {lnk::block::iconEnvironment, iconEnvironment.build()},
        blockOfSize(lnk::block::specialFolder, 0x10, 0),
        blockOfSize(lnk::block::shim, 0x88, 0),
        blockOfSize(lnk::block::darwin, 0x314, 0),
        {lnk::block::propertyStore, Bytes(4, 0)},
        blockOfSize(lnk::block::knownFolder, 0x1C, 0x22),
        {lnk::block::vistaIdList, Bytes(2, 0)},
        blockOfSize(0xA0000077, 0x10, 0x33), // unknown to us: not ours to drop
    };
    return link;
}

// existingShortcut() pointed at a non-ASCII target, with the Unicode form of LinkInfo that setTarget
// leaves out for such paths, so that the reader meets every part.
lnk::LnkFile everyPart() {
    const std::string target = "Z:\\home\\j\xC3\xB6rg\\JK\\jk.exe";
    lnk::LnkFile link = existingShortcut();
    lnk::setTarget(link, target, "Z:\\home");
    link.linkInfo = lnk::makeLinkInfo(target);
    return link;
}

// --- WinePath --------------------------------------------------------------------------------------

TEST(WinePathTest, MapsAbsoluteUnixPathsThroughDriveZ) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/home/a/JK/jk.exe", "Z:\\home\\a\\JK\\jk.exe"},
        {"/", "Z:\\"},
        {"//home///a/./JK/", "Z:\\home\\a\\JK\\"},
        {"/home/a/../b", "Z:\\home\\a\\..\\b"},
        {"/home/j\xC3\xB6rg/\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B",
         "Z:\\home\\j\xC3\xB6rg\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B"},
        {"/games/Jedi Knight/jk.exe", "Z:\\games\\Jedi Knight\\jk.exe"},
    };
    for (const auto& [unix, wine] : cases)
        EXPECT_EQ(WinePath::fromUnix(unix), wine) << unix;
}

TEST(WinePathTest, RefusesPathsWindowsCannotName) {
    for (const std::string bad : {"", "home/a/jk.exe", "./jk.exe", "/home/a\\b/jk.exe", "/home/what?/jk.exe",
                                  "/home/a:b/jk.exe", "/home/tab\there"})
        EXPECT_THROW(WinePath::fromUnix(bad), std::invalid_argument) << bad;
}

// --- Reading and writing the format ----------------------------------------------------------------

TEST(LnkFormatTest, ReadsEveryFieldFromAHandBuiltAnsiFile) {
    const std::uint32_t flags = lnk::flag::hasIdList | lnk::flag::hasLinkInfo | lnk::flag::hasName |
                                lnk::flag::hasWorkingDir | lnk::flag::hasArguments |
                                lnk::flag::hasIconLocation | lnk::flag::runAsUser;
    ByteBuilder b = header(flags);
    b.u16(20 + 2).u16(20).bytes(myComputerItem).u16(0);
    b.bytes(handLinkInfo("C:\\Games\\caf\xE9.exe"));
    b.u16(9).ansi("Caf\xE9 \x80uro");
    b.u16(8).ansi("C:\\Games");
    b.u16(5).ansi(" -x 1");
    b.u16(7).ansi("jk.ico!");
    b.u32(0x0C).u32(lnk::block::consoleCodePage).u32(437);
    b.u32(0);

    const lnk::LnkFile link = parseOrFail(b.build());
    EXPECT_EQ(link.flags, lnk::flag::runAsUser);
    EXPECT_EQ(link.fileAttributes, 0x20u);
    EXPECT_EQ(link.creationTime, 0x01D9000000000001u);
    EXPECT_EQ(link.accessTime, 0x01D9000000000002u);
    EXPECT_EQ(link.writeTime, 0x01D9000000000003u);
    EXPECT_EQ(link.fileSize, 4096u);
    EXPECT_EQ(link.iconIndex, -2);
    EXPECT_EQ(link.showCommand, 7u);
    EXPECT_EQ(link.hotKey, 0x0641);
    ASSERT_TRUE(link.idList);
    ASSERT_EQ(link.idList->size(), 1u);
    EXPECT_EQ(link.idList->front().data, myComputerItem);
    ASSERT_TRUE(link.linkInfo);
    ASSERT_TRUE(link.linkInfo->volume);
    EXPECT_EQ(link.linkInfo->volume->driveType, 3u);
    EXPECT_EQ(link.linkInfo->volume->serialNumber, 0x1234u);
    EXPECT_EQ(link.linkInfo->localBasePath, "C:\\Games\\caf\xC3\xA9.exe");
    EXPECT_EQ(lnk::targetPath(link), "C:\\Games\\caf\xC3\xA9.exe");
    EXPECT_EQ(link.name, "Caf\xC3\xA9 \xE2\x82\xACuro"); // Windows-1252: E9 is é, 80 is the euro sign
    EXPECT_FALSE(link.relativePath);
    EXPECT_EQ(link.workingDir, "C:\\Games");
    EXPECT_EQ(link.arguments, " -x 1");
    EXPECT_EQ(link.iconLocation, "jk.ico!");
    ASSERT_EQ(link.extraData.size(), 1u);
    EXPECT_EQ(link.extraData[0].signature, lnk::block::consoleCodePage);
    EXPECT_EQ(link.extraData[0].data, (Bytes{0xB5, 0x01, 0, 0}));
}

TEST(LnkFormatTest, ReadsUtf16StringsIncludingSurrogates) {
    ByteBuilder b = header(lnk::flag::isUnicode | lnk::flag::hasName | lnk::flag::hasArguments);
    const std::u16string name = u"J\u00e9di \U0001F600";
    b.u16(static_cast<std::uint16_t>(name.size())).utf16(name);
    b.u16(3).u16('a').u16(0xD800).u16('b'); // a lone high surrogate, which Windows names may hold
    b.u32(0);
    const lnk::LnkFile link = parseOrFail(b.build());
    EXPECT_EQ(link.name, "J\xC3\xA9"
                         "di \xF0\x9F\x98\x80");
    EXPECT_EQ(link.arguments, "a\xEF\xBF\xBD"
                              "b");
}

TEST(LnkFormatTest, WritesHeaderAndStringsAtTheirDocumentedPlaces) {
    lnk::LnkFile link;
    link.flags = lnk::flag::runAsUser;
    link.fileAttributes = 0x21;
    link.creationTime = 0x0102030405060708;
    link.fileSize = 0xAABBCCDD;
    link.iconIndex = -3;
    link.showCommand = 7;
    link.hotKey = 0x0641;
    link.arguments = "\xC3\xA9x";
    const Bytes bytes = lnk::serialize(link);

    ByteBuilder expected;
    expected.u32(0x4C).bytes(shellLinkClsid);
    expected.u32(lnk::flag::runAsUser | lnk::flag::isUnicode | lnk::flag::hasArguments);
    expected.u32(0x21).u64(0x0102030405060708).u64(0).u64(0);
    expected.u32(0xAABBCCDD).u32(static_cast<std::uint32_t>(-3)).u32(7).u16(0x0641).zeros(10);
    expected.u16(2).u16(0xE9).u16('x');
    expected.u32(0);
    EXPECT_EQ(bytes, expected.build());
}

TEST(LnkFormatTest, RoundTripsEveryPart) {
    lnk::LnkFile link = everyPart();
    link.relativePath = "..\\Old\\old.exe";
    link.arguments = "-path \"Mods\\M\xC3\xB6\xC3\xB6\" \xF0\x9F\x98\x80";
    const lnk::LnkFile again = parseOrFail(lnk::serialize(link));
    EXPECT_EQ(again, link);
}

TEST(LnkFormatTest, RefusesModelsThatDoNotFitTheFormat) {
    lnk::LnkFile tooLong;
    tooLong.arguments = std::string(0x10000, 'a');
    EXPECT_THROW(lnk::serialize(tooLong), lnk::EncodeError);

    lnk::LnkFile notUtf8;
    notUtf8.name = "caf\xE9";
    EXPECT_THROW(lnk::serialize(notUtf8), lnk::EncodeError);

    lnk::LnkFile justFits;
    justFits.arguments = std::string(0xFFFF, 'a');
    EXPECT_EQ(parseOrFail(lnk::serialize(justFits)).arguments, justFits.arguments);
}

TEST(LnkFormatTest, IgnoresBytesAfterTheTerminalBlock) {
    Bytes bytes = lnk::serialize(existingShortcut());
    const lnk::LnkFile clean = parseOrFail(bytes);
    bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
    EXPECT_EQ(parseOrFail(bytes), clean);
}

// --- Hostile input ---------------------------------------------------------------------------------

TEST(LnkHostileInputTest, EveryTruncationOfAValidFileIsAnError) {
    const Bytes full = lnk::serialize(everyPart());
    ASSERT_TRUE(lnk::parse(full));
    for (std::size_t length = 0; length < full.size(); ++length) {
        const lnk::ParseResult result = lnk::parse(std::span(full).first(length));
        ASSERT_FALSE(result) << "a file cut to " << length << " of " << full.size() << " bytes was accepted";
        EXPECT_LE(result.error().offset, length);
    }
}

TEST(LnkHostileInputTest, ReportsWhatIsWrong) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::string expected;
    };
    const std::uint32_t idList = lnk::flag::hasIdList;
    const std::uint32_t linkInfo = lnk::flag::hasLinkInfo;
    auto withLinkInfo = [&](const Bytes& info) { return header(linkInfo).bytes(info).u32(0).build(); };
    auto patched = [](Bytes bytes, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
        return bytes;
    };
    const Bytes info = handLinkInfo("C:\\jk.exe");
    Bytes badClsid = header(0).u32(0).build();
    badClsid[10] ^= 1;
    ByteBuilder network;
    network.u32(0x1C + 0x16).u32(0x1C).u32(2).u32(0).u32(0).u32(0x1C).u32(0);
    network.u32(0x16).u32(2).u32(0x40).u32(0).u32(0x20000).ansi("\\").u8(0);

    const std::vector<Case> cases = {
        {"empty file", {}, "too short"},
        {"75 bytes", Bytes(75, 0), "too short"},
        {"wrong header size", patched(header(0).u32(0).build(), 0, 0x4D), "header size is 0x4d"},
        {"wrong class identifier", badClsid, "wrong class identifier"},
        {"ID list longer than the file", header(idList).u16(0x100).u32(0).build(),
         "ID list (0x100 bytes) runs past"},
        {"ID list item of size 1", header(idList).u16(4).u16(1).u16(0).u32(0).build(),
         "smaller than its size field"},
        {"ID list item past its list", header(idList).u16(4).u16(6).u16(0).u32(0).u32(0).build(),
         "past the end of the ID list"},
        {"ID list without terminator", header(idList).u16(4).u16(4).u16(0xAAAA).u32(0).build(),
         "no terminating item"},
        {"LinkInfo smaller than its header", header(linkInfo).u32(8).u32(0).u32(0).build(),
         "smaller than its header"},
        {"LinkInfo longer than the file", header(linkInfo).u32(0x1000).zeros(0x20).build(),
         "LinkInfo (0xffc bytes) runs past"},
        {"LinkInfo header size 0x20", withLinkInfo(patched(info, 4, 0x20)),
         "LinkInfo header size 0x20 is invalid"},
        {"local path offset outside", withLinkInfo(patched(info, 16, 0x400)), "local base path offset 0x400"},
        {"local path offset inside the header", withLinkInfo(patched(info, 16, 4)),
         "local base path offset 0x4"},
        {"local path without NUL", withLinkInfo(patched(patched(info, 0, 0x36), 24, 0)),
         "local base path has no terminating NUL"},
        {"volume ID larger than LinkInfo", withLinkInfo(patched(info, 0x1C, 0x1000)),
         "volume ID size 0x1000"},
        {"volume label outside volume ID", withLinkInfo(patched(info, 0x1C + 12, 0x11)),
         "volume label offset 0x11"},
        {"network name outside its structure", withLinkInfo(network.build()), "network name offset 0x40"},
        {"Unicode string past the end",
         header(lnk::flag::hasArguments | lnk::flag::isUnicode).u16(50).ansi("ab").build(),
         "arguments string (0x64 bytes) runs past"},
        {"ANSI string past the end", header(lnk::flag::hasName).u16(10).ansi("abc").build(),
         "name string (0xa bytes) runs past"},
        {"missing count of a flagged string", header(lnk::flag::hasIconLocation).u8(1).build(),
         "icon location string"},
        {"extra block too small for its signature", header(0).u32(6).u32(0).build(),
         "too small for its signature"},
        {"extra block past the end", header(0).u32(0x100).u32(lnk::block::console).zeros(16).build(),
         "extra data block size 0x100 runs past"},
        {"no terminal block", header(0).build(), "no terminal block"},
        {"terminal block cut short", header(0).u16(0).build(), "no terminal block"},
    };
    for (const Case& c : cases) {
        const lnk::ParseResult result = lnk::parse(c.bytes);
        ASSERT_FALSE(result) << c.name;
        EXPECT_NE(result.error().message.find(c.expected), std::string::npos)
            << c.name << ": got \"" << result.error().message << "\"";
        EXPECT_LE(result.error().offset, c.bytes.size()) << c.name;
    }
}

// Not a fuzzer (fuzz/LnkFuzz.cpp is), but it runs in every build: each single-byte damage to a rich
// file must give an error or a model that writes back and reads back the same.
TEST(LnkHostileInputTest, DamagedBytesGiveAnErrorOrAModelThatRoundTrips) {
    const Bytes original = lnk::serialize(everyPart());
    std::size_t accepted = 0;
    for (std::size_t at = 0; at < original.size(); ++at) {
        for (const std::uint8_t value :
             {std::uint8_t{0x00}, std::uint8_t{0xFF}, static_cast<std::uint8_t>(original[at] ^ 0x80)}) {
            Bytes damaged = original;
            damaged[at] = value;
            const lnk::ParseResult result = lnk::parse(damaged);
            if (!result)
                continue;
            ++accepted;
            const lnk::ParseResult again = lnk::parse(lnk::serialize(result.value()));
            ASSERT_TRUE(again) << "byte " << at << " = " << int(value) << ": " << again.error().describe();
            ASSERT_EQ(again.value(), result.value()) << "byte " << at << " = " << int(value);
        }
    }
    // Most bytes are text or times that may hold anything; if almost nothing parses, the loop above
    // checked nothing.
    EXPECT_GT(accepted, original.size());
}

// --- Targets ---------------------------------------------------------------------------------------

TEST(LnkTargetTest, NormalizesDrivePathsAsWindowsResolvesThem) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Z:\\home\\player\\JK\\jk.exe", "Z:\\home\\player\\JK\\jk.exe"},
        {"z:/home//player/./JK/../JK/jk.exe", "Z:\\home\\player\\JK\\jk.exe"},
        {"C:\\..\\jk.exe", "C:\\jk.exe"},
        {"C:\\", "C:\\"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(lnk::normalizeDrivePath(in), out) << in;
    for (const std::string bad : {"jk.exe", "\\\\server\\share\\jk.exe", "Z:", "Z:jk.exe", "1:\\jk.exe",
                                  "Z:\\a|b\\jk.exe", "Z:\\jk.exe?", "Z:\\caf\xE9.exe"})
        EXPECT_THROW(lnk::normalizeDrivePath(bad), lnk::EncodeError) << bad;
}

TEST(LnkTargetTest, IdListHasComputerDriveAndOneItemPerName) {
    const std::string target = "Z:\\home\\j\xC3\xB6rg\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\jk.exe";
    const std::vector<lnk::ItemId> items = lnk::makeIdList(target);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].data, myComputerItem);
    Bytes drive(23, 0);
    drive[0] = 0x2F;
    drive[1] = 'Z';
    drive[2] = ':';
    drive[3] = '\\';
    EXPECT_EQ(items[1].data, drive);
    for (std::size_t i = 2; i < 5; ++i)
        EXPECT_EQ(items[i].data[0], 0x31) << "folder item " << i;
    EXPECT_EQ(items[5].data[0], 0x32);
    // The short name field holds the ANSI name; the Cyrillic one cannot be, so only the long name
    // (in the extension) can give it back.
    EXPECT_EQ(Bytes(items[3].data.begin() + 12, items[3].data.begin() + 17), (Bytes{'j', 0xF6, 'r', 'g', 0}));
    EXPECT_EQ(lnk::idListPath(items), target);
}

TEST(LnkTargetTest, LinkInfoAddsTheUnicodePathOnlyWhenAnsiCannotHoldIt) {
    const lnk::LinkInfo ascii = lnk::makeLinkInfo("Z:\\home\\player\\JK\\jk.exe");
    EXPECT_EQ(ascii.headerSize, 0x1Cu);
    ASSERT_TRUE(ascii.volume);
    EXPECT_EQ(ascii.volume->driveType, 3u); // fixed
    EXPECT_EQ(ascii.localBasePath, "Z:\\home\\player\\JK\\jk.exe");
    EXPECT_EQ(ascii.targetPath(), "Z:\\home\\player\\JK\\jk.exe");

    const std::string wide = "Z:\\home\\j\xC3\xB6rg\\\xD0\x98\\jk.exe";
    const lnk::LinkInfo unicode = lnk::makeLinkInfo(wide);
    EXPECT_EQ(unicode.headerSize, 0x24u);
    EXPECT_EQ(unicode.localBasePath, wide);
    // The ANSI copy holds what Windows-1252 can: ö as F6, the Cyrillic letter as '?'.
    const std::string ansi = "Z:\\home\\j\xF6rg\\?\\jk.exe";
    const Bytes& raw = unicode.raw;
    const std::uint32_t ansiOffset = raw[16] | (raw[17] << 8);
    EXPECT_EQ(Bytes(raw.begin() + ansiOffset, raw.begin() + ansiOffset + ansi.size() + 1),
              toBytes(ansi + '\0'));
}

TEST(LnkTargetTest, RelativePathLeadsFromTheLinkFolder) {
    struct Case {
        std::string target;
        std::string folder;
        std::optional<std::string> relative;
    };
    const std::vector<Case> cases = {
        {"Z:\\g\\JK\\jk.exe", "Z:\\g\\JK", ".\\jk.exe"},
        {"Z:\\g\\JK\\bin\\jk.exe", "Z:\\g\\JK", ".\\bin\\jk.exe"},
        {"Z:\\g\\jk.exe", "Z:\\g\\JK", "..\\jk.exe"},
        {"Z:\\a\\jk.exe", "Z:\\b\\c", "..\\..\\a\\jk.exe"},
        {"Z:\\jk.exe", "Z:\\", ".\\jk.exe"},
        {"Z:\\g\\jk.exe", "Z:\\g\\jk.exe\\sub", "..\\..\\jk.exe"},
        {"Z:\\g\\JK\\jk.exe", "z:\\g\\jk", "..\\JK\\jk.exe"}, // names on Z: are case-sensitive
        {"C:\\jk.exe", "Z:\\g", std::nullopt},
        {"Z:\\", "Z:\\g", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lnk::makeRelativePath(c.target, c.folder), c.relative) << c.target << " from " << c.folder;
}

TEST(LnkTargetTest, OnlyPlainAsciiTargetsGetALinkInfo) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Z:\\g\\JK\\jk.exe", true},
        {"Z:\\g\\J\xC3\xB6rg\\jk.exe",
         false}, // Windows-1252 could hold it, but Wine may use another code page
        {"Z:\\\xD0\x98\\jk.exe", false},
    };
    for (const auto& [target, withLinkInfo] : cases) {
        lnk::LnkFile link;
        lnk::setTarget(link, target, "Z:\\g");
        EXPECT_EQ(link.idList, lnk::makeIdList(target)) << target;
        EXPECT_EQ(link.linkInfo.has_value(), withLinkInfo) << target;
        EXPECT_EQ(lnk::targetPath(link), target);
    }
}

TEST(LnkTargetTest, TargetComesFromLinkInfoThenIdList) {
    lnk::LnkFile link;
    EXPECT_FALSE(lnk::targetPath(link));
    link.idList = lnk::makeIdList("C:\\FromIdList\\a.exe");
    EXPECT_EQ(lnk::targetPath(link), "C:\\FromIdList\\a.exe");
    link.linkInfo = lnk::makeLinkInfo("C:\\FromLinkInfo\\a.exe");
    EXPECT_EQ(lnk::targetPath(link), "C:\\FromLinkInfo\\a.exe");
    link.flags |= lnk::flag::forceNoLinkInfo;
    EXPECT_EQ(lnk::targetPath(link), "C:\\FromIdList\\a.exe");
}

// --- LnkShellLink ----------------------------------------------------------------------------------

TEST(LnkShellLinkTest, ResavingKeepsUserFieldsAndDropsWhatDescribedTheOldTarget) {
    TempDir folder;
    const std::string path = pathIn(folder, "jk.lnk");
    const lnk::LnkFile before = existingShortcut();
    writeFile(path, lnk::serialize(before));

    LnkShellLinkFactory factory;
    auto link = factory.open(path);
    EXPECT_EQ(link->targetPath(), "C:\\Old\\old.exe");
    EXPECT_EQ(link->arguments(), "-old");
    const std::string gameFolder = WinePath::fromUnix(folder.path().string());
    link->setTargetPath(gameFolder + "\\jk.exe");
    link->setArguments(" -windowgui -path Mods\\MyMod");
    link->save();

    const lnk::LnkFile after = parseOrFail(readFile(path));
    EXPECT_EQ(lnk::targetPath(after), gameFolder + "\\jk.exe");
    EXPECT_EQ(after.idList, lnk::makeIdList(gameFolder + "\\jk.exe"));
    EXPECT_EQ(after.relativePath, ".\\jk.exe");
    EXPECT_EQ(after.arguments, " -windowgui -path Mods\\MyMod");

    EXPECT_EQ(after.name, before.name);
    EXPECT_EQ(after.workingDir, before.workingDir);
    EXPECT_EQ(after.iconLocation, before.iconLocation);
    EXPECT_EQ(after.iconIndex, before.iconIndex);
    EXPECT_EQ(after.hotKey, before.hotKey);
    EXPECT_EQ(after.showCommand, before.showCommand);
    EXPECT_EQ(after.flags, lnk::flag::hasExpIcon | lnk::flag::runAsUser | lnk::flag::runWithShimLayer);

    std::vector<lnk::ExtraDataBlock> kept;
    for (const auto& extra : before.extraData) {
        if (extra.signature == lnk::block::console || extra.signature == lnk::block::consoleCodePage ||
            extra.signature == lnk::block::iconEnvironment || extra.signature == lnk::block::shim ||
            extra.signature == 0xA0000077)
            kept.push_back(extra);
    }
    EXPECT_EQ(after.extraData, kept);
}

TEST(LnkShellLinkTest, HeaderFactsAboutTheTargetStayOnlyWithTheSameTarget) {
    struct Case {
        const char* newTarget;
        bool keepsFacts;
    };
    for (const Case& c :
         {Case{"C:\\Old\\old.exe", true}, Case{"c:\\old\\OLD.EXE", true}, Case{"C:\\New\\jk.exe", false}}) {
        TempDir folder;
        const std::string path = pathIn(folder, "jk.lnk");
        const lnk::LnkFile before = existingShortcut();
        writeFile(path, lnk::serialize(before));

        LnkShellLink link(path);
        link.setTargetPath(c.newTarget);
        link.save();
        const lnk::LnkFile after = parseOrFail(readFile(path));
        const bool kept = after.fileAttributes == before.fileAttributes &&
                          after.creationTime == before.creationTime &&
                          after.accessTime == before.accessTime && after.writeTime == before.writeTime &&
                          after.fileSize == before.fileSize;
        const bool cleared = after.fileAttributes == 0 && after.creationTime == 0 && after.accessTime == 0 &&
                             after.writeTime == 0 && after.fileSize == 0;
        EXPECT_TRUE(c.keepsFacts ? kept : cleared) << c.newTarget;
    }
}

TEST(LnkShellLinkTest, SaveReplacesTheFileByRenameAndKeepsItsPermissions) {
    TempDir folder;
    const std::string path = pathIn(folder, "jk.lnk");
    writeFile(path, lnk::serialize(existingShortcut()));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    LnkShellLink link(path);
    link.setTargetPath("Z:\\g\\jk.exe");
    link.save();

    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "the file was rewritten in place, not replaced";
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"jk.lnk"});
}

TEST(LnkShellLinkTest, AFailedSaveLeavesTheOldFileAndTheObjectAsTheyWere) {
    TempDir folder;
    const std::string path = pathIn(folder, "jk.lnk");
    const Bytes original = lnk::serialize(existingShortcut());
    writeFile(path, original);

    LnkShellLink link(path);
    link.setTargetPath("Z:\\g\\bad|name.exe");
    try {
        link.save();
        FAIL() << "saved a target Windows cannot name";
    } catch (const ShellLinkError& error) {
        EXPECT_EQ(error.path(), path);
        EXPECT_NE(std::string(error.what()).find("bad|name.exe"), std::string::npos) << error.what();
    }
    EXPECT_EQ(readFile(path), original);
    EXPECT_EQ(link.link(), existingShortcut());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(LnkShellLinkTest, AFolderWeMayNotWriteGivesAClearErrorAndKeepsTheOldFile) {
    TempDir dir;
    const fs::path game = dir.folder("game");
    const std::string path = (game / "jk.lnk").string();
    const Bytes original = lnk::serialize(existingShortcut());
    writeFile(path, original);
    dir.shareWithEveryone();
    fs::permissions(game, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    const bool refused = runUnprivileged([&path] {
        try {
            LnkShellLink link(path);
            link.setTargetPath("Z:\\g\\jk.exe");
            link.save();
            return false;
        } catch (const ShellLinkError& error) {
            return std::string(error.what()).find("Permission denied") != std::string::npos;
        }
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(readFile(path), original);
    EXPECT_EQ(std::distance(fs::directory_iterator(game), fs::directory_iterator()), 1);
}

TEST(LnkShellLinkTest, RefusesAFileThatIsNotAShortcutAndLeavesItAlone) {
    TempDir folder;
    const std::string path = pathIn(folder, "jk.lnk");
    const Bytes notes = toBytes("my notes about the game, not a shortcut\n");
    writeFile(path, notes);
    LnkShellLinkFactory factory;
    try {
        factory.open(path);
        FAIL() << "opened a text file as a shortcut";
    } catch (const ShellLinkError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
        EXPECT_NE(message.find("not a shortcut"), std::string::npos) << message;
        EXPECT_NE(message.find("Delete or rename it"), std::string::npos) << message;
    }
    EXPECT_EQ(readFile(path), notes);

    fs::create_directory(pathIn(folder, "folder.lnk"));
    EXPECT_THROW(factory.open(pathIn(folder, "folder.lnk")), ShellLinkError);
}

TEST(LnkShellLinkTest, SavingIntoAMissingFolderFailsWithThePath) {
    TempDir folder;
    const std::string path = pathIn(folder, "missing/jk.lnk");
    LnkShellLink link(path);
    link.setTargetPath("Z:\\g\\jk.exe");
    try {
        link.save();
        FAIL() << "saved into a folder that does not exist";
    } catch (const ShellLinkError& error) {
        EXPECT_EQ(error.path(), path);
        EXPECT_NE(std::string(error.what()).find("No such file or directory"), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(fs::exists(path));
}

// --- What both implementations promise -------------------------------------------------------------

struct Backend {
    const char* name;
    std::function<std::unique_ptr<ShellLinkFactory>()> make;
};

void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

class ShellLinkContractTest : public testing::TestWithParam<Backend> {
protected:
    std::unique_ptr<ShellLinkFactory> m_factory = GetParam().make();
    TempDir m_folder;
    std::string m_path = pathIn(m_folder, "jk.lnk");
};

TEST_P(ShellLinkContractTest, AMissingShortcutOpensEmpty) {
    const auto link = m_factory->open(m_path);
    EXPECT_EQ(link->fullName(), m_path);
    EXPECT_EQ(link->targetPath(), "");
    EXPECT_EQ(link->arguments(), "");
    EXPECT_EQ(link->workingDirectory(), "");
}

TEST_P(ShellLinkContractTest, SavedFieldsComeBackAndUnchangedOnesStay) {
    auto first = m_factory->open(m_path);
    first->setTargetPath("Z:\\home\\player\\JK\\jk.exe");
    first->setArguments(" -windowgui -path Mods\\M\xC3\xB6\xC3\xB6");
    first->setWorkingDirectory("Z:\\home\\player\\JK");
    first->save();

    auto second = m_factory->open(m_path);
    EXPECT_EQ(second->targetPath(), "Z:\\home\\player\\JK\\jk.exe");
    EXPECT_EQ(second->arguments(), " -windowgui -path Mods\\M\xC3\xB6\xC3\xB6");
    EXPECT_EQ(second->workingDirectory(), "Z:\\home\\player\\JK");
    second->setArguments(" -windowgui");
    second->save();

    const auto third = m_factory->open(m_path);
    EXPECT_EQ(third->targetPath(), "Z:\\home\\player\\JK\\jk.exe");
    EXPECT_EQ(third->arguments(), " -windowgui");
    EXPECT_EQ(third->workingDirectory(), "Z:\\home\\player\\JK");
}

TEST_P(ShellLinkContractTest, NothingIsStoredBeforeSave) {
    auto link = m_factory->open(m_path);
    link->setTargetPath("Z:\\g\\jk.exe");
    link->setArguments("-x");
    EXPECT_EQ(m_factory->open(m_path)->targetPath(), "");
}

TEST_P(ShellLinkContractTest, RefusesWhatCannotBeAShortcut) {
    // The check finds what Save would refuse, and writes nothing either way.
    struct Case {
        const char* what;
        std::string target;
        std::string arguments;
    };
    for (const Case& c :
         {Case{"no target", "", "-x"}, {"arguments not UTF-8", "Z:\\g\\jk.exe", " -path Mods\\\xff"}}) {
        SCOPED_TRACE(c.what);
        auto link = m_factory->open(m_path);
        link->setTargetPath(c.target);
        link->setArguments(c.arguments);
        std::string checked;
        try {
            link->check();
            ADD_FAILURE() << "the check let it through";
        } catch (const ShellLinkError& error) {
            EXPECT_EQ(error.path(), m_path);
            EXPECT_EQ(std::string(error.what()).rfind(m_path + ": ", 0), 0u) << error.what();
            checked = error.what();
        }
        try {
            link->save();
            ADD_FAILURE() << "saved";
        } catch (const ShellLinkError& error) {
            EXPECT_EQ(error.what(), checked);
        }
        EXPECT_FALSE(fs::exists(m_path));
        EXPECT_EQ(m_factory->open(m_path)->targetPath(), "");
    }
    auto fine = m_factory->open(m_path);
    fine->setTargetPath("Z:\\g\\jk.exe");
    EXPECT_NO_THROW(fine->check());
    EXPECT_EQ(m_factory->open(m_path)->targetPath(), "");
    EXPECT_THROW(m_factory->open(pathIn(m_folder, "jk.txt")), ShellLinkError);
    EXPECT_NO_THROW(m_factory->open(pathIn(m_folder, "JK.LNK")));
}

INSTANTIATE_TEST_SUITE_P(
    Backends, ShellLinkContractTest,
    testing::Values(Backend{"LnkFile", [] { return std::make_unique<LnkShellLinkFactory>(); }},
                    Backend{"Fake", [] { return std::make_unique<FakeShellLinkFactory>(); }}),
    [](const testing::TestParamInfo<Backend>& backend) { return std::string(backend.param.name); });

TEST(FakeShellLinkTest, RecordsSavesAndFailsOnRequest) {
    FakeShellLinkFactory factory;
    factory.putShortcut("/g/jk.lnk", FakeShortcut{"Z:\\g\\jk.exe", "-old", ""});
    auto link = factory.open("/g/jk.lnk");
    EXPECT_EQ(link->arguments(), "-old");

    factory.setSaveFailure("disk full");
    link->setArguments("-new");
    EXPECT_THROW(link->save(), ShellLinkError);
    EXPECT_TRUE(factory.saves().empty());
    EXPECT_EQ(factory.shortcutAt("/g/jk.lnk")->arguments, "-old");

    factory.setSaveFailure(std::nullopt);
    link->save();
    const FakeShortcut saved{"Z:\\g\\jk.exe", "-new", ""};
    EXPECT_EQ(factory.saves(), (std::vector<FakeShortcutSave>{{"/g/jk.lnk", saved}}));
    EXPECT_EQ(factory.shortcutAt("/g/jk.lnk"), saved);

    factory.setCreateFailure("permission denied");
    EXPECT_THROW(factory.open("/g/other.lnk"), ShellLinkError);
    EXPECT_EQ(factory.createdPaths(), (std::vector<std::string>{"/g/jk.lnk", "/g/other.lnk"}));
}

// --- An independent reader -------------------------------------------------------------------------

// lnkinfo (Debian's liblnk-utils) prints "\tName\t\t: value" lines and plain "Contains ..." lines;
// this keeps them in order, the plain ones with an empty value.
std::vector<std::pair<std::string, std::string>> lnkinfoFields(const std::string& path) {
    const std::string command = "lnkinfo '" + path + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run lnkinfo");
    std::string output;
    std::array<char, 4096> buffer{};
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    if (status != 0)
        throw std::runtime_error("lnkinfo failed:\n" + output);
    std::vector<std::pair<std::string, std::string>> fields;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(": ");
        std::string key = line.substr(0, colon);
        const std::string value = colon == std::string::npos ? "" : line.substr(colon + 2);
        key.erase(0, key.find_first_not_of('\t'));
        key.erase(key.find_last_not_of("\t ") + 1);
        fields.emplace_back(key, value);
    }
    return fields;
}

bool hasLine(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& key) {
    return std::any_of(fields.begin(), fields.end(), [&key](const auto& f) { return f.first == key; });
}

std::string field(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& key) {
    for (const auto& [k, v] : fields) {
        if (k == key)
            return v;
    }
    return "<missing " + key + ">";
}

// The path the shell items spell out: the volume name, then each long name.
std::string shellItemPath(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string path = field(fields, "Volume name");
    bool first = true;
    for (const auto& [k, v] : fields) {
        if (k != "Long name")
            continue;
        path += (first ? "" : "\\") + v;
        first = false;
    }
    return path;
}

class LnkinfoTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v lnkinfo > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "lnkinfo is not installed (Debian package liblnk-utils)";
    }
    TempDir m_folder;
};

TEST_F(LnkinfoTest, ReadsTargetAndArgumentsWeWrite) {
    struct Case {
        std::string target;
        std::string arguments;
        bool withLinkInfo;
    };
    const std::vector<Case> cases = {
        {WinePath::fromUnix(m_folder.path().string()) + "\\jk.exe", " -windowgui -path Mods\\MyMod", true},
        {"Z:\\home\\j\xC3\xB6rg\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\Jedi Knight\\jk.exe",
         "-path \"Mods\\\xD0\x9C\xD0\xBE\xD0\xB4\"", false},
    };
    for (const Case& c : cases) {
        const std::string path = pathIn(m_folder, "jk.lnk");
        LnkShellLink link(path);
        link.setTargetPath(c.target);
        link.setArguments(c.arguments);
        link.save();

        const auto fields = lnkinfoFields(path);
        EXPECT_EQ(shellItemPath(fields), c.target);
        EXPECT_EQ(field(fields, "Command line arguments"), c.arguments);
        if (c.withLinkInfo) {
            EXPECT_EQ(field(fields, "Local path"), c.target);
            EXPECT_EQ(field(fields, "Drive type"), "Fixed (3)");
        } else {
            EXPECT_FALSE(hasLine(fields, "Local path")) << c.target;
        }
        fs::remove(path);
    }
    LnkShellLink sameFolder(pathIn(m_folder, "jk.lnk"));
    sameFolder.setTargetPath(cases[0].target);
    sameFolder.save();
    EXPECT_EQ(field(lnkinfoFields(pathIn(m_folder, "jk.lnk")), "Relative path"), ".\\jk.exe");
}

TEST_F(LnkinfoTest, ReadsTheUnicodeFormOfLinkInfo) {
    const std::string target = "Z:\\home\\j\xC3\xB6rg\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\jk.exe";
    lnk::LnkFile link;
    link.linkInfo = lnk::makeLinkInfo(target);
    const std::string path = pathIn(m_folder, "unicode.lnk");
    writeFile(path, lnk::serialize(link));
    EXPECT_EQ(field(lnkinfoFields(path), "Local path"), target);
}

TEST_F(LnkinfoTest, ReadsTheFieldsAResaveKeeps) {
    const std::string path = pathIn(m_folder, "jk.lnk");
    writeFile(path, lnk::serialize(existingShortcut()));
    LnkShellLink link(path);
    link.setTargetPath("Z:\\g\\jk.exe");
    link.save();

    const auto fields = lnkinfoFields(path);
    EXPECT_EQ(field(fields, "Description"), "Jedi Knight (modded)");
    EXPECT_EQ(field(fields, "Working directory"), "C:\\Old");
    EXPECT_TRUE(hasLine(fields, "Contains an icon location string"));
    // lnkinfo shows the location from the icon environment block, which the re-save kept.
    EXPECT_TRUE(hasLine(fields, "Contains an icon location block"));
    EXPECT_EQ(field(fields, "Icon location"), "%SystemRoot%\\jk.ico");
    EXPECT_EQ(field(fields, "Icon index"), "41");
    EXPECT_EQ(field(fields, "Local path"), "Z:\\g\\jk.exe");
}

} // namespace
