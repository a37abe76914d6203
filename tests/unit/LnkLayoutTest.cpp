#include "core/shortcut/LnkLayout.h"

#include "core/shortcut/LnkTarget.h"
#include "support/LnkFixtures.h"

#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace LnkFixtures;

TEST(LnkLayoutTest, ReadsEveryFieldFromAHandBuiltAnsiFile) {
    const std::uint32_t flags = Lnk::Flag::HasIdList | Lnk::Flag::HasLinkInfo | Lnk::Flag::HasName |
                                Lnk::Flag::HasWorkingDir | Lnk::Flag::HasArguments |
                                Lnk::Flag::HasIconLocation | Lnk::Flag::RunAsUser;
    ByteBuilder b = header(flags);
    b.u16(20 + 2).u16(20).bytes(MyComputerItem).u16(0);
    b.bytes(handLinkInfo("C:\\Games\\caf\xE9.exe"));
    b.u16(9).ansi("Caf\xE9 \x80uro");
    b.u16(8).ansi("C:\\Games");
    b.u16(5).ansi(" -x 1");
    b.u16(7).ansi("jk.ico!");
    b.u32(0x0C).u32(Lnk::Block::ConsoleCodePage).u32(437);
    b.u32(0);

    const Lnk::LnkFile link = parseOrFail(b.build());
    EXPECT_EQ(link.flags, Lnk::Flag::RunAsUser);
    EXPECT_EQ(link.fileAttributes, 0x20u);
    EXPECT_EQ(link.creationTime, 0x01D9000000000001u);
    EXPECT_EQ(link.accessTime, 0x01D9000000000002u);
    EXPECT_EQ(link.writeTime, 0x01D9000000000003u);
    EXPECT_EQ(link.fileSize, 4096u);
    EXPECT_EQ(link.iconIndex, -2);
    EXPECT_EQ(link.showCommand, 7u);
    EXPECT_EQ(link.hotkey, 0x0641);
    ASSERT_TRUE(link.idList);
    ASSERT_EQ(link.idList->size(), 1u);
    EXPECT_EQ(link.idList->front().data, MyComputerItem);
    ASSERT_TRUE(link.linkInfo);
    ASSERT_TRUE(link.linkInfo->volume);
    EXPECT_EQ(link.linkInfo->volume->driveType, 3u);
    EXPECT_EQ(link.linkInfo->volume->serialNumber, 0x1234u);
    EXPECT_EQ(link.linkInfo->localBasePath, "C:\\Games\\caf\xC3\xA9.exe");
    EXPECT_EQ(Lnk::targetPath(link), "C:\\Games\\caf\xC3\xA9.exe");
    EXPECT_EQ(link.name, "Caf\xC3\xA9 \xE2\x82\xACuro"); // Windows-1252: E9 is é, 80 is the euro sign
    EXPECT_FALSE(link.relativePath);
    EXPECT_EQ(link.workingDir, "C:\\Games");
    EXPECT_EQ(link.arguments, " -x 1");
    EXPECT_EQ(link.iconLocation, "jk.ico!");
    ASSERT_EQ(link.extraData.size(), 1u);
    EXPECT_EQ(link.extraData[0].signature, Lnk::Block::ConsoleCodePage);
    EXPECT_EQ(link.extraData[0].data, (Bytes{0xB5, 0x01, 0, 0}));
}

TEST(LnkLayoutTest, ReadsUtf16StringsIncludingSurrogates) {
    ByteBuilder b = header(Lnk::Flag::IsUnicode | Lnk::Flag::HasName | Lnk::Flag::HasArguments);
    const std::u16string name = u"J\u00e9di \U0001F600";
    b.u16(static_cast<std::uint16_t>(name.size())).utf16(name);
    b.u16(3).u16('a').u16(0xD800).u16('b'); // a lone high surrogate, which Windows names may hold
    b.u32(0);
    const Lnk::LnkFile link = parseOrFail(b.build());
    EXPECT_EQ(link.name, "J\xC3\xA9"
                         "di \xF0\x9F\x98\x80");
    EXPECT_EQ(link.arguments, "a\xEF\xBF\xBD"
                              "b");
}

TEST(LnkLayoutTest, WritesHeaderAndStringsAtTheirDocumentedPlaces) {
    Lnk::LnkFile link;
    link.flags = Lnk::Flag::RunAsUser;
    link.fileAttributes = 0x21;
    link.creationTime = 0x0102030405060708;
    link.fileSize = 0xAABBCCDD;
    link.iconIndex = -3;
    link.showCommand = 7;
    link.hotkey = 0x0641;
    link.arguments = "\xC3\xA9x";
    const Bytes bytes = Lnk::serialize(link);

    ByteBuilder expected;
    expected.u32(0x4C).bytes(ShellLinkClsid);
    expected.u32(Lnk::Flag::RunAsUser | Lnk::Flag::IsUnicode | Lnk::Flag::HasArguments);
    expected.u32(0x21).u64(0x0102030405060708).u64(0).u64(0);
    expected.u32(0xAABBCCDD).u32(static_cast<std::uint32_t>(-3)).u32(7).u16(0x0641).zeros(10);
    expected.u16(2).u16(0xE9).u16('x');
    expected.u32(0);
    EXPECT_EQ(bytes, expected.build());
}

TEST(LnkLayoutTest, RoundTripsEveryPart) {
    Lnk::LnkFile link = everyPart();
    link.relativePath = "..\\Old\\old.exe";
    link.arguments = "-path \"Mods\\M\xC3\xB6\xC3\xB6\" \xF0\x9F\x98\x80";
    const Lnk::LnkFile again = parseOrFail(Lnk::serialize(link));
    EXPECT_EQ(again, link);
}

TEST(LnkLayoutTest, RefusesModelsThatDoNotFitTheFormat) {
    Lnk::LnkFile tooLong;
    tooLong.arguments = std::string(0x10000, 'a');
    EXPECT_THROW(Lnk::serialize(tooLong), Lnk::EncodeError);

    Lnk::LnkFile notUtf8;
    notUtf8.name = "caf\xE9";
    EXPECT_THROW(Lnk::serialize(notUtf8), Lnk::EncodeError);

    Lnk::LnkFile justFits;
    justFits.arguments = std::string(0xFFFF, 'a');
    EXPECT_EQ(parseOrFail(Lnk::serialize(justFits)).arguments, justFits.arguments);
}

TEST(LnkLayoutTest, IgnoresBytesAfterTheTerminalBlock) {
    Bytes bytes = Lnk::serialize(existingShortcut());
    const Lnk::LnkFile clean = parseOrFail(bytes);
    bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
    EXPECT_EQ(parseOrFail(bytes), clean);
}

TEST(LnkHostileInputTest, EveryTruncationOfAValidFileIsAnError) {
    const Bytes full = Lnk::serialize(everyPart());
    ASSERT_TRUE(Lnk::parse(full));
    for (std::size_t length = 0; length < full.size(); ++length) {
        const Lnk::ParseResult result = Lnk::parse(std::span(full).first(length));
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
    const std::uint32_t idList = Lnk::Flag::HasIdList;
    const std::uint32_t linkInfo = Lnk::Flag::HasLinkInfo;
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
         header(Lnk::Flag::HasArguments | Lnk::Flag::IsUnicode).u16(50).ansi("ab").build(),
         "arguments string (0x64 bytes) runs past"},
        {"ANSI string past the end", header(Lnk::Flag::HasName).u16(10).ansi("abc").build(),
         "name string (0xa bytes) runs past"},
        {"missing count of a flagged string", header(Lnk::Flag::HasIconLocation).u8(1).build(),
         "icon location string"},
        {"extra block too small for its signature", header(0).u32(6).u32(0).build(),
         "too small for its signature"},
        {"extra block past the end", header(0).u32(0x100).u32(Lnk::Block::Console).zeros(16).build(),
         "extra data block size 0x100 runs past"},
        {"no terminal block", header(0).build(), "no terminal block"},
        {"terminal block cut short", header(0).u16(0).build(), "no terminal block"},
    };
    for (const Case& c : cases) {
        const Lnk::ParseResult result = Lnk::parse(c.bytes);
        ASSERT_FALSE(result) << c.name;
        EXPECT_NE(result.error().message.find(c.expected), std::string::npos)
            << c.name << ": got \"" << result.error().message << "\"";
        EXPECT_LE(result.error().offset, c.bytes.size()) << c.name;
    }
}

// Not a fuzzer (fuzz/LnkFuzz.cpp is), but it runs in every build: each single-byte damage to a rich
// file must give an error or a model that writes back and reads back the same.
TEST(LnkHostileInputTest, DamagedBytesGiveAnErrorOrAModelThatRoundTrips) {
    const Bytes original = Lnk::serialize(everyPart());
    std::size_t accepted = 0;
    for (std::size_t at = 0; at < original.size(); ++at) {
        for (const std::uint8_t value :
             {std::uint8_t{0x00}, std::uint8_t{0xFF}, static_cast<std::uint8_t>(original[at] ^ 0x80)}) {
            Bytes damaged = original;
            damaged[at] = value;
            const Lnk::ParseResult result = Lnk::parse(damaged);
            if (!result)
                continue;
            ++accepted;
            const Lnk::ParseResult again = Lnk::parse(Lnk::serialize(result.value()));
            ASSERT_TRUE(again) << "byte " << at << " = " << int(value) << ": " << again.error().describe();
            ASSERT_EQ(again.value(), result.value()) << "byte " << at << " = " << int(value);
        }
    }
    // Most bytes are text or times that may hold anything; if almost nothing parses, the loop above
    // checked nothing.
    EXPECT_GT(accepted, original.size());
}

} // namespace
