#include "support/LnkFixtures.h"

#include "core/shortcut/LnkLayout.h"
#include "core/shortcut/LnkLinkInfo.h"
#include "core/shortcut/LnkTarget.h"
#include "support/TempDir.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace LnkFixtures {

namespace {

Lnk::ExtraDataBlock blockOfSize(std::uint32_t signature, std::size_t totalSize, std::uint8_t fill) {
    return Lnk::ExtraDataBlock{signature, Bytes(totalSize - 8, fill)};
}

} // namespace

const Bytes ShellLinkClsid = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                              0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
const Bytes MyComputerItem = {0x1F, 0x50, 0xE0, 0x4F, 0xD0, 0x20, 0xEA, 0x3A, 0x69,
                              0x10, 0xA2, 0xD8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D};

ByteBuilder header(std::uint32_t flags) {
    ByteBuilder b;
    b.u32(0x4C).bytes(ShellLinkClsid).u32(flags);
    b.u32(0x20);                                                               // attributes
    b.u64(0x01D9000000000001).u64(0x01D9000000000002).u64(0x01D9000000000003); // times
    b.u32(4096).u32(static_cast<std::uint32_t>(-2)).u32(7).u16(0x0641);        // size, icon, show, hot key
    return b.zeros(10);
}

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

Lnk::LnkFile parseOrFail(const Bytes& bytes) {
    Lnk::ParseResult result = Lnk::parse(bytes);
    if (!result)
        throw std::runtime_error("unexpected parse error: " + result.error().describe());
    return std::move(result).value();
}

Lnk::LnkFile existingShortcut() {
    Lnk::LnkFile link;
    Lnk::setTarget(link, "C:\\Old\\old.exe", "C:\\Old");
    link.flags |= Lnk::Flag::HasExpIcon | Lnk::Flag::RunAsUser | Lnk::Flag::RunWithShimLayer |
                  Lnk::Flag::HasExpString | Lnk::Flag::HasDarwinId | Lnk::Flag::EnableTargetMetadata |
                  Lnk::Flag::ForceNoLinkInfo | Lnk::Flag::PreferEnvironmentPath | Lnk::Flag::HasLogo3Id;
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
    link.hotkey = 0x0641;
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
        blockOfSize(Lnk::Block::Console, 0xCC, 0x11),
        {Lnk::Block::Tracker, tracker.build()},
        {Lnk::Block::ConsoleCodePage, codePage.build()},
        blockOfSize(Lnk::Block::EnvironmentVariable, 0x314, 0),
        {Lnk::Block::IconEnvironment, iconEnvironment.build()},
        blockOfSize(Lnk::Block::SpecialFolder, 0x10, 0),
        blockOfSize(Lnk::Block::Shim, 0x88, 0),
        blockOfSize(Lnk::Block::Darwin, 0x314, 0),
        {Lnk::Block::PropertyStore, Bytes(4, 0)},
        blockOfSize(Lnk::Block::KnownFolder, 0x1C, 0x22),
        {Lnk::Block::VistaIdList, Bytes(2, 0)},
        blockOfSize(0xA0000077, 0x10, 0x33), // unknown to us: not ours to drop
    };
    return link;
}

Lnk::LnkFile everyPart() {
    const std::string target = "Z:\\home\\j\xC3\xB6rg\\JK\\jk.exe";
    Lnk::LnkFile link = existingShortcut();
    Lnk::setTarget(link, target, "Z:\\home");
    link.linkInfo = Lnk::makeLinkInfo(target);
    return link;
}

} // namespace LnkFixtures
