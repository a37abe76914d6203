#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Reading and writing Windows shortcut (.lnk) files. Everything here works on bytes in memory; the
// file handling lives in LnkShellLink. Strings are UTF-8 on this side and UTF-16LE (or the ANSI code
// page, taken as Windows-1252) in the file.
namespace lnk {

using Bytes = std::vector<std::uint8_t>;

// LinkFlags bits of the header.
namespace flag {
inline constexpr std::uint32_t hasIdList = 0x1;
inline constexpr std::uint32_t hasLinkInfo = 0x2;
inline constexpr std::uint32_t hasName = 0x4;
inline constexpr std::uint32_t hasRelativePath = 0x8;
inline constexpr std::uint32_t hasWorkingDir = 0x10;
inline constexpr std::uint32_t hasArguments = 0x20;
inline constexpr std::uint32_t hasIconLocation = 0x40;
inline constexpr std::uint32_t isUnicode = 0x80;
inline constexpr std::uint32_t forceNoLinkInfo = 0x100;
inline constexpr std::uint32_t hasExpString = 0x200;
inline constexpr std::uint32_t runInSeparateProcess = 0x400;
// Unused by Windows, but Wine takes it to mean an advertised (installer) shortcut.
inline constexpr std::uint32_t hasLogo3Id = 0x800;
inline constexpr std::uint32_t hasDarwinId = 0x1000;
inline constexpr std::uint32_t runAsUser = 0x2000;
inline constexpr std::uint32_t hasExpIcon = 0x4000;
inline constexpr std::uint32_t runWithShimLayer = 0x20000;
inline constexpr std::uint32_t enableTargetMetadata = 0x80000;
inline constexpr std::uint32_t preferEnvironmentPath = 0x2000000;
inline constexpr std::uint32_t keepLocalIdListForUncTarget = 0x4000000;

// The bits that only say which optional parts follow; LnkFile holds those parts as optionals, so
// parse() removes these bits from LnkFile::flags and serialize() sets them from the parts.
inline constexpr std::uint32_t structural = 0xFF;
} // namespace flag

// Signatures of the extra data blocks.
namespace block {
inline constexpr std::uint32_t environmentVariable = 0xA0000001;
inline constexpr std::uint32_t console = 0xA0000002;
inline constexpr std::uint32_t tracker = 0xA0000003;
inline constexpr std::uint32_t consoleCodePage = 0xA0000004;
inline constexpr std::uint32_t specialFolder = 0xA0000005;
inline constexpr std::uint32_t darwin = 0xA0000006;
inline constexpr std::uint32_t iconEnvironment = 0xA0000007;
inline constexpr std::uint32_t shim = 0xA0000008;
inline constexpr std::uint32_t propertyStore = 0xA0000009;
inline constexpr std::uint32_t knownFolder = 0xA000000B;
inline constexpr std::uint32_t vistaIdList = 0xA000000C;
} // namespace block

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
    std::uint32_t flags = 0; // LinkFlags without flag::structural
    std::uint32_t fileAttributes = 0;
    std::uint64_t creationTime = 0; // FILETIME
    std::uint64_t accessTime = 0;
    std::uint64_t writeTime = 0;
    std::uint32_t fileSize = 0;
    std::int32_t iconIndex = 0;
    std::uint32_t showCommand = 1; // SW_SHOWNORMAL
    std::uint16_t hotKey = 0;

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

struct ParseError {
    std::size_t offset = 0;
    std::string message;

    // "<message> (at byte 0x..)"
    std::string describe() const;
};

class ParseResult {
public:
    ParseResult(LnkFile link) : m_value(std::move(link)) {}
    ParseResult(ParseError error) : m_value(std::move(error)) {}

    bool ok() const { return std::holds_alternative<LnkFile>(m_value); }
    explicit operator bool() const { return ok(); }

    // Only when ok() / only when !ok(): anything else throws std::bad_variant_access.
    const LnkFile& value() const& { return std::get<LnkFile>(m_value); }
    LnkFile&& value() && { return std::get<LnkFile>(std::move(m_value)); }
    const ParseError& error() const { return std::get<ParseError>(m_value); }

private:
    std::variant<LnkFile, ParseError> m_value;
};

// Thrown when a model cannot be written: a string or structure too long for its size field, text
// that is not UTF-8, a target path that is not an absolute drive path.
class EncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads any bytes without trusting them: anything malformed, truncated or pointing past an end gives
// a ParseError. Bytes after the terminal block are ignored.
ParseResult parse(std::span<const std::uint8_t> bytes);

// Always writes strings as UTF-16LE with IsUnicode set. parse(serialize(m)) == m for every m that
// parse() produced. Throws EncodeError.
Bytes serialize(const LnkFile& link);

// --- Targets ---------------------------------------------------------------------------------------
// Target paths are Windows drive paths such as "Z:\home\player\JK\jk.exe" (UTF-8).

// Checks and tidies a drive path the way Windows resolves it: drive letter upper-cased, '/' taken as
// '\', empty and "." components dropped, ".." applied. Throws EncodeError for anything else, such
// as a relative or UNC path or a name with characters Windows forbids.
std::string normalizeDrivePath(std::string_view windowsPath);

// The ID list Windows writes for a file: My Computer, the drive, one file-entry item per folder and
// one for the file.
std::vector<ItemId> makeIdList(std::string_view windowsPath);

// A LinkInfo for a file on a fixed drive. Adds the Unicode copy of the path when it is not plain
// ASCII, since the ANSI copy then cannot hold it exactly. (setTarget writes one only for plain ASCII
// paths.)
LinkInfo makeLinkInfo(std::string_view windowsPath);

// The path from linkFolder to target, ".\jk.exe" style; nothing when they are on different drives.
std::optional<std::string> makeRelativePath(std::string_view target, std::string_view linkFolder);

// The path an ID list leads to, when it is a plain drive path made of file-entry items.
std::optional<std::string> idListPath(const std::vector<ItemId>& items);

// The target of a link as Windows resolves it: LinkInfo first, then the ID list.
std::optional<std::string> targetPath(const LnkFile& link);

// Points the link at a new target: replaces the ID list, LinkInfo and relative path, and drops the
// extra blocks (and their flags) that described the old target. A path that is not plain ASCII gets
// no LinkInfo, since Wine would read only its ANSI copy (see the .cpp). Header facts about the target file
// (attributes, times, size) are kept only when the target stays the same. linkFolder, the Windows
// path of the folder holding the link, is needed for the relative path. Throws EncodeError.
void setTarget(LnkFile& link, std::string_view windowsPath, std::optional<std::string_view> linkFolder);

} // namespace lnk
