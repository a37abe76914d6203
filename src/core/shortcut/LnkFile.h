#pragma once

#include "core/shortcut/Bytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a Windows shortcut (.lnk) file holds, part by part. LnkLayout reads and writes it as bytes,
// LnkTarget points it somewhere; the file on disk is the lnk backend's business. Text is UTF-8.
namespace Lnk {

// LinkFlags bits of the header.
namespace Flag {
inline constexpr std::uint32_t HasIdList = 0x1;
inline constexpr std::uint32_t HasLinkInfo = 0x2;
inline constexpr std::uint32_t HasName = 0x4;
inline constexpr std::uint32_t HasRelativePath = 0x8;
inline constexpr std::uint32_t HasWorkingDir = 0x10;
inline constexpr std::uint32_t HasArguments = 0x20;
inline constexpr std::uint32_t HasIconLocation = 0x40;
inline constexpr std::uint32_t IsUnicode = 0x80;
inline constexpr std::uint32_t ForceNoLinkInfo = 0x100;
inline constexpr std::uint32_t HasExpString = 0x200;
inline constexpr std::uint32_t RunInSeparateProcess = 0x400;
// Unused by Windows, but Wine takes it to mean an advertised (installer) shortcut.
inline constexpr std::uint32_t HasLogo3Id = 0x800;
inline constexpr std::uint32_t HasDarwinId = 0x1000;
inline constexpr std::uint32_t RunAsUser = 0x2000;
inline constexpr std::uint32_t HasExpIcon = 0x4000;
inline constexpr std::uint32_t RunWithShimLayer = 0x20000;
inline constexpr std::uint32_t EnableTargetMetadata = 0x80000;
inline constexpr std::uint32_t PreferEnvironmentPath = 0x2000000;
inline constexpr std::uint32_t KeepLocalIdListForUncTarget = 0x4000000;

// The bits that only say which optional parts follow; LnkFile holds those parts as optionals, so
// parse() removes these bits from LnkFile::flags and serialize() sets them from the parts.
inline constexpr std::uint32_t Structural = 0xFF;
} // namespace Flag

// Signatures of the extra data blocks.
namespace Block {
inline constexpr std::uint32_t EnvironmentVariable = 0xA0000001;
inline constexpr std::uint32_t Console = 0xA0000002;
inline constexpr std::uint32_t Tracker = 0xA0000003;
inline constexpr std::uint32_t ConsoleCodePage = 0xA0000004;
inline constexpr std::uint32_t SpecialFolder = 0xA0000005;
inline constexpr std::uint32_t Darwin = 0xA0000006;
inline constexpr std::uint32_t IconEnvironment = 0xA0000007;
inline constexpr std::uint32_t Shim = 0xA0000008;
inline constexpr std::uint32_t PropertyStore = 0xA0000009;
inline constexpr std::uint32_t KnownFolder = 0xA000000B;
inline constexpr std::uint32_t VistaIdList = 0xA000000C;
} // namespace Block

// One shell item of the ID list: its bytes after the 16-bit size field.
struct ItemId {
    Bytes data;
    bool operator==(const ItemId&) const = default;
};

struct VolumeId {
    std::uint32_t driveType = 0;
    std::uint32_t serialNumber = 0;
    std::string label;
    bool operator==(const VolumeId&) const = default;
};

// The LinkInfo structure. `raw` is what gets written; the other members are decoded from it (by
// parse() or makeLinkInfo()) for reading. Keeping the bytes means a structure we only partly decode,
// such as a network share, is written back exactly as it came.
struct LinkInfo {
    Bytes raw;

    std::uint32_t headerSize = 0;
    std::uint32_t linkInfoFlags = 0;
    std::optional<VolumeId> volume;
    std::optional<std::string> localBasePath; // the Unicode copy when present, else the ANSI one
    std::optional<std::string> netName;       // share of a network target, e.g. \\server\share
    std::string commonPathSuffix;

    // The target path it describes, when it describes one.
    std::optional<std::string> targetPath() const;

    bool operator==(const LinkInfo&) const = default;
};

// One extra data block: its signature and the bytes after it.
struct ExtraDataBlock {
    std::uint32_t signature = 0;
    Bytes data;
    bool operator==(const ExtraDataBlock&) const = default;
};

struct LnkFile {
    std::uint32_t flags = 0; // LinkFlags without Flag::Structural
    std::uint32_t fileAttributes = 0;
    std::uint64_t creationTime = 0; // FILETIME
    std::uint64_t accessTime = 0;
    std::uint64_t writeTime = 0;
    std::uint32_t fileSize = 0;
    std::int32_t iconIndex = 0;
    std::uint32_t showCommand = 1; // SW_SHOWNORMAL
    std::uint16_t hotkey = 0;

    std::optional<std::vector<ItemId>> idList;
    std::optional<LinkInfo> linkInfo;

    std::optional<std::string> name;
    std::optional<std::string> relativePath;
    std::optional<std::string> workingDir;
    std::optional<std::string> arguments;
    std::optional<std::string> iconLocation;

    std::vector<ExtraDataBlock> extraData;

    bool operator==(const LnkFile&) const = default;
};

} // namespace Lnk
