#include "core/shortcut/LnkFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <utility>

namespace lnk {

namespace {

constexpr std::uint32_t headerSize = 0x4C;

// 00021401-0000-0000-C000-000000000046 as stored: the first three fields little-endian.
constexpr std::array<std::uint8_t, 16> shellLinkClsid = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                         0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// My Computer, 20D04FE0-3AEA-1069-A2D8-08002B30309D, as a shell item stores it.
constexpr std::array<std::uint8_t, 16> myComputerClsid = {0xE0, 0x4F, 0xD0, 0x20, 0xEA, 0x3A, 0x69, 0x10,
                                                          0xA2, 0xD8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D};

constexpr std::uint8_t rootItemType = 0x1F;
constexpr std::uint8_t myComputerSortIndex = 0x50;
constexpr std::uint8_t driveItemType = 0x2F;
constexpr std::size_t driveItemNameBytes = 22; // "C:\" and NUL padding: Windows' fixed size
constexpr std::uint8_t folderItemType = 0x31;
constexpr std::uint8_t fileItemType = 0x32;
constexpr std::uint8_t fileItemUnicodeName = 0x04;
constexpr std::uint16_t attributeDirectory = 0x10;
constexpr std::uint16_t attributeArchive = 0x20;
constexpr std::uint32_t fileEntryExtensionSignature = 0xBEEF0004;

constexpr std::uint32_t linkInfoMinimumHeader = 0x1C;
constexpr std::uint32_t linkInfoUnicodeHeader = 0x24;
constexpr std::uint32_t volumeIdAndLocalBasePath = 0x1;
constexpr std::uint32_t commonNetworkRelativeLink = 0x2;
constexpr std::uint32_t driveFixed = 3;

constexpr std::uint32_t targetFlags = flag::forceNoLinkInfo | flag::hasExpString | flag::hasLogo3Id |
                                      flag::hasDarwinId | flag::enableTargetMetadata |
                                      flag::preferEnvironmentPath | flag::keepLocalIdListForUncTarget;

bool describesTarget(std::uint32_t signature) {
    switch (signature) {
    case block::environmentVariable:
    case block::tracker:
    case block::specialFolder:
    case block::darwin:
    case block::propertyStore:
    case block::knownFolder:
    case block::vistaIdList:
        return true;
    default:
        return false;
    }
}

std::string hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

// Parsing stops at the first problem; this carries it to parse(), which turns it into a ParseError.
struct Failure {
    std::size_t offset;
    std::string message;
};

[[noreturn]] void fail(std::size_t offset, std::string message) {
    throw Failure{offset, std::move(message)};
}

// --- Text ------------------------------------------------------------------------------------------

// Windows-1252 bytes 0x80..0x9F; the five holes map to the same code point, as Windows maps them.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendUtf8(std::string& out, char32_t c) {
    auto put = [&out](unsigned value) { out.push_back(static_cast<char>(value)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Unpaired surrogates, which Windows allows in names, become U+FFFD: still one UTF-16 unit, so a
// string keeps its length through a round trip.
std::string utf16ToUtf8(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        char32_t c = le16(&bytes[2 * i]);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units) {
            const char32_t low = le16(&bytes[2 * i + 2]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        appendUtf8(out, c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
    }
    return out;
}

std::string ansiToUtf8(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::uint8_t b : bytes)
        appendUtf8(out, b >= 0x80 && b <= 0x9F ? cp1252High[b - 0x80] : b);
    return out;
}

// Strict: overlong forms, surrogates and values past U+10FFFF are errors, since a path must not be
// written as something other than what the caller meant.
std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    auto bad = [&text]() -> EncodeError {
        return EncodeError("text is not valid UTF-8: \"" + std::string(text) + "\"");
    };
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t c;
        std::size_t extra;
        char32_t minimum;
        if (lead < 0x80) {
            c = lead;
            extra = 0;
            minimum = 0;
        } else if ((lead & 0xE0) == 0xC0) {
            c = lead & 0x1F;
            extra = 1;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            c = lead & 0x0F;
            extra = 2;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            c = lead & 0x07;
            extra = 3;
            minimum = 0x10000;
        } else {
            throw bad();
        }
        if (extra > text.size() - i - 1)
            throw bad();
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                throw bad();
            c = (c << 6) | (next & 0x3F);
        }
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            throw bad();
        if (c >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += extra + 1;
    }
    return out;
}

// Windows-1252, with '?' for what it cannot hold, as WideCharToMultiByte writes by default.
Bytes utf16ToAnsi(std::u16string_view text) {
    Bytes out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.push_back(static_cast<std::uint8_t>(c));
            continue;
        }
        const auto* found = std::find(cp1252High.begin(), cp1252High.end(), c);
        out.push_back(
            found == cp1252High.end() ? '?' : static_cast<std::uint8_t>(0x80 + (found - cp1252High.begin())));
    }
    return out;
}

bool isPlainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// NUL-terminated strings inside a bounded structure. Offsets in messages are file offsets.
std::string ansiZ(std::span<const std::uint8_t> area, std::size_t fileOffset, const char* what) {
    const auto end = std::find(area.begin(), area.end(), 0);
    if (end == area.end())
        fail(fileOffset, std::string(what) + " has no terminating NUL inside its structure");
    return ansiToUtf8(area.first(static_cast<std::size_t>(end - area.begin())));
}

std::string utf16Z(std::span<const std::uint8_t> area, std::size_t fileOffset, const char* what) {
    for (std::size_t i = 0; i + 1 < area.size(); i += 2) {
        if (area[i] == 0 && area[i + 1] == 0)
            return utf16ToUtf8(area.first(i));
    }
    fail(fileOffset, std::string(what) + " has no terminating NUL inside its structure");
}

// --- Reading ---------------------------------------------------------------------------------------

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t position() const { return m_pos; }
    std::size_t remaining() const { return m_bytes.size() - m_pos; }

    std::span<const std::uint8_t> take(std::size_t count, const char* what) {
        if (count > remaining())
            fail(m_pos, std::string(what) + " (" + hex(count) + " bytes) runs past the end of the file, " +
                            hex(remaining()) + " bytes are left");
        const auto out = m_bytes.subspan(m_pos, count);
        m_pos += count;
        return out;
    }

    std::uint16_t u16(const char* what) { return le16(take(2, what).data()); }
    std::uint32_t u32(const char* what) { return le32(take(4, what).data()); }
    std::uint64_t u64(const char* what) {
        const auto p = take(8, what).data();
        return le32(p) | (static_cast<std::uint64_t>(le32(p + 4)) << 32);
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

std::vector<ItemId> readIdList(Reader& in) {
    const std::size_t start = in.position();
    const std::uint16_t listSize = in.u16("ID list size");
    const auto list = in.take(listSize, "ID list");
    std::vector<ItemId> items;
    std::size_t pos = 0;
    while (true) {
        if (list.size() - pos < 2)
            fail(start + 2 + pos, "ID list has no terminating item within its " + hex(listSize) + " bytes");
        const std::uint16_t itemSize = le16(&list[pos]);
        if (itemSize == 0)
            break; // bytes after the terminator, if any, carry nothing
        if (itemSize < 2)
            fail(start + 2 + pos, "ID list item size " + hex(itemSize) + " is smaller than its size field");
        if (itemSize > list.size() - pos)
            fail(start + 2 + pos, "ID list item size " + hex(itemSize) + " runs past the end of the ID list");
        const auto data = list.subspan(pos + 2, itemSize - 2u);
        items.push_back(ItemId{Bytes(data.begin(), data.end())});
        pos += itemSize;
    }
    return items;
}

LinkInfo decodeLinkInfo(Bytes raw, std::size_t base) {
    const std::span<const std::uint8_t> all(raw);
    const std::uint32_t size = static_cast<std::uint32_t>(raw.size());
    if (size < linkInfoMinimumHeader)
        fail(base, "LinkInfo size " + hex(size) + " is smaller than its header");

    LinkInfo info;
    info.headerSize = le32(&raw[4]);
    info.linkInfoFlags = le32(&raw[8]);
    if (info.headerSize != linkInfoMinimumHeader &&
        (info.headerSize < linkInfoUnicodeHeader || info.headerSize > size))
        fail(base + 4, "LinkInfo header size " + hex(info.headerSize) + " is invalid");
    const std::uint32_t volumeOffset = le32(&raw[12]);
    const std::uint32_t localOffset = le32(&raw[16]);
    const std::uint32_t networkOffset = le32(&raw[20]);
    const std::uint32_t suffixOffset = le32(&raw[24]);
    std::uint32_t localUnicodeOffset = 0;
    std::uint32_t suffixUnicodeOffset = 0;
    if (info.headerSize >= linkInfoUnicodeHeader) {
        localUnicodeOffset = le32(&raw[28]);
        suffixUnicodeOffset = le32(&raw[32]);
    }

    auto check = [&](std::uint32_t offset, std::size_t field, const char* what) {
        if (offset < info.headerSize || offset >= size)
            fail(base + field, std::string("LinkInfo ") + what + " offset " + hex(offset) +
                                   " lies outside the structure's " + hex(size) + " bytes");
    };

    if (info.linkInfoFlags & volumeIdAndLocalBasePath) {
        check(volumeOffset, 12, "volume ID");
        const auto at = base + volumeOffset;
        if (size - volumeOffset < 0x10)
            fail(at, "volume ID header runs past the end of the LinkInfo");
        const std::uint32_t volumeSize = le32(&raw[volumeOffset]);
        if (volumeSize < 0x10 || volumeSize > size - volumeOffset)
            fail(at, "volume ID size " + hex(volumeSize) + " is invalid");
        const auto volume = all.subspan(volumeOffset, volumeSize);
        VolumeId id;
        id.driveType = le32(&volume[4]);
        id.serialNumber = le32(&volume[8]);
        std::uint32_t labelOffset = le32(&volume[12]);
        if (labelOffset == 0x14) {
            if (volumeSize < 0x14)
                fail(at, "volume ID is too small for its Unicode label offset");
            labelOffset = le32(&volume[16]);
            if (labelOffset < 0x14 || labelOffset >= volumeSize)
                fail(at + 16, "volume label offset " + hex(labelOffset) + " is invalid");
            id.label = utf16Z(volume.subspan(labelOffset), at + labelOffset, "volume label");
        } else {
            if (labelOffset < 0x10 || labelOffset >= volumeSize)
                fail(at + 12, "volume label offset " + hex(labelOffset) + " is invalid");
            id.label = ansiZ(volume.subspan(labelOffset), at + labelOffset, "volume label");
        }
        info.volume = std::move(id);

        check(localOffset, 16, "local base path");
        info.localBasePath = ansiZ(all.subspan(localOffset), base + localOffset, "local base path");
        if (localUnicodeOffset != 0) {
            check(localUnicodeOffset, 28, "Unicode local base path");
            info.localBasePath =
                utf16Z(all.subspan(localUnicodeOffset), base + localUnicodeOffset, "Unicode local base path");
        }
    }

    if (info.linkInfoFlags & commonNetworkRelativeLink) {
        check(networkOffset, 20, "network link");
        const auto at = base + networkOffset;
        if (size - networkOffset < 0x14)
            fail(at, "network link header runs past the end of the LinkInfo");
        const std::uint32_t networkSize = le32(&raw[networkOffset]);
        if (networkSize < 0x14 || networkSize > size - networkOffset)
            fail(at, "network link size " + hex(networkSize) + " is invalid");
        const auto network = all.subspan(networkOffset, networkSize);
        const std::uint32_t nameOffset = le32(&network[8]);
        if (nameOffset < 0x14 || nameOffset >= networkSize)
            fail(at + 8, "network name offset " + hex(nameOffset) + " is invalid");
        info.netName = ansiZ(network.subspan(nameOffset), at + nameOffset, "network name");
        if (nameOffset > 0x14) {
            if (networkSize < 0x1C)
                fail(at, "network link is too small for its Unicode offsets");
            const std::uint32_t unicodeOffset = le32(&network[20]);
            if (unicodeOffset != 0) {
                if (unicodeOffset < 0x1C || unicodeOffset >= networkSize)
                    fail(at + 20, "Unicode network name offset " + hex(unicodeOffset) + " is invalid");
                info.netName =
                    utf16Z(network.subspan(unicodeOffset), at + unicodeOffset, "Unicode network name");
            }
        }
    }

    if (suffixOffset != 0) {
        check(suffixOffset, 24, "common path suffix");
        info.commonPathSuffix = ansiZ(all.subspan(suffixOffset), base + suffixOffset, "common path suffix");
    }
    if (suffixUnicodeOffset != 0) {
        check(suffixUnicodeOffset, 32, "Unicode common path suffix");
        info.commonPathSuffix = utf16Z(all.subspan(suffixUnicodeOffset), base + suffixUnicodeOffset,
                                       "Unicode common path suffix");
    }

    info.raw = std::move(raw);
    return info;
}

std::optional<std::string> readString(Reader& in, bool unicode, const char* what) {
    const std::uint16_t count = in.u16(what);
    const auto text = in.take(unicode ? 2u * count : count, what);
    return unicode ? utf16ToUtf8(text) : ansiToUtf8(text);
}

LnkFile parseOrThrow(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < headerSize)
        fail(0,
             "too short for a shortcut: " + std::to_string(bytes.size()) + " bytes, the header alone is 76");
    Reader in(bytes);
    const std::uint32_t declaredHeader = in.u32("header size");
    if (declaredHeader != headerSize)
        fail(0, "not a shortcut: header size is " + hex(declaredHeader) + ", expected 0x4c");
    const auto clsid = in.take(16, "class identifier");
    if (!std::equal(clsid.begin(), clsid.end(), shellLinkClsid.begin()))
        fail(4, "not a shortcut: wrong class identifier");

    LnkFile link;
    const std::uint32_t flags = in.u32("link flags");
    link.flags = flags & ~flag::structural;
    link.fileAttributes = in.u32("file attributes");
    link.creationTime = in.u64("creation time");
    link.accessTime = in.u64("access time");
    link.writeTime = in.u64("write time");
    link.fileSize = in.u32("file size");
    link.iconIndex = static_cast<std::int32_t>(in.u32("icon index"));
    link.showCommand = in.u32("show command");
    link.hotKey = in.u16("hot key");
    in.take(10, "reserved header bytes");

    if (flags & flag::hasIdList)
        link.idList = readIdList(in);

    if (flags & flag::hasLinkInfo) {
        const std::size_t start = in.position();
        const std::uint32_t size = in.u32("LinkInfo size");
        if (size < linkInfoMinimumHeader)
            fail(start, "LinkInfo size " + hex(size) + " is smaller than its header");
        in.take(size - 4, "LinkInfo");
        const auto whole = bytes.subspan(start, size);
        link.linkInfo = decodeLinkInfo(Bytes(whole.begin(), whole.end()), start);
    }

    const bool unicode = flags & flag::isUnicode;
    if (flags & flag::hasName)
        link.name = readString(in, unicode, "name string");
    if (flags & flag::hasRelativePath)
        link.relativePath = readString(in, unicode, "relative path string");
    if (flags & flag::hasWorkingDir)
        link.workingDir = readString(in, unicode, "working folder string");
    if (flags & flag::hasArguments)
        link.arguments = readString(in, unicode, "arguments string");
    if (flags & flag::hasIconLocation)
        link.iconLocation = readString(in, unicode, "icon location string");

    while (true) {
        const std::size_t start = in.position();
        if (in.remaining() < 4)
            fail(start, "the extra data has no terminal block");
        const std::uint32_t size = in.u32("extra data block size");
        if (size < 4)
            break;
        if (size < 8)
            fail(start, "extra data block size " + hex(size) + " is too small for its signature");
        if (size - 4 > in.remaining())
            fail(start, "extra data block size " + hex(size) + " runs past the end of the file");
        ExtraDataBlock extra;
        extra.signature = in.u32("extra data block signature");
        const auto data = in.take(size - 8, "extra data block");
        extra.data.assign(data.begin(), data.end());
        link.extraData.push_back(std::move(extra));
    }
    return link;
}

// --- Writing ---------------------------------------------------------------------------------------

class Writer {
public:
    void u8(std::uint8_t value) { m_bytes.push_back(value); }
    void u16(std::uint16_t value) {
        u8(static_cast<std::uint8_t>(value));
        u8(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value) {
        u16(static_cast<std::uint16_t>(value));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    void u64(std::uint64_t value) {
        u32(static_cast<std::uint32_t>(value));
        u32(static_cast<std::uint32_t>(value >> 32));
    }
    void bytes(std::span<const std::uint8_t> data) {
        m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    }
    void utf16(std::u16string_view text) {
        for (char16_t c : text)
            u16(c);
    }
    void zeros(std::size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }

    std::size_t size() const { return m_bytes.size(); }
    void patch32(std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            m_bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    Bytes take() { return std::move(m_bytes); }

private:
    Bytes m_bytes;
};

void writeString(Writer& out, const std::string& text, const char* what) {
    const std::u16string units = utf8ToUtf16(text);
    if (units.size() > 0xFFFF)
        throw EncodeError(std::string("the ") + what + " is too long for a shortcut (" +
                          std::to_string(units.size()) + " UTF-16 units, at most 65535)");
    out.u16(static_cast<std::uint16_t>(units.size()));
    out.utf16(units);
}

// --- Paths -----------------------------------------------------------------------------------------

struct DrivePath {
    char drive;
    std::vector<std::string> components;
};

DrivePath splitDrivePath(std::string_view path) {
    auto invalid = [&path](const std::string& why) {
        return EncodeError("\"" + std::string(path) + "\" is not usable as a Windows path: " + why);
    };
    const bool hasDrive = path.size() >= 3 &&
                          ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                          path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    if (!hasDrive)
        throw invalid("it does not start with a drive such as \"Z:\\\"");
    try {
        utf8ToUtf16(path);
    } catch (const EncodeError&) {
        throw invalid("it is not valid UTF-8");
    }
    DrivePath out{static_cast<char>(path[0] >= 'a' ? path[0] - 'a' + 'A' : path[0]), {}};
    std::size_t pos = 3;
    while (pos <= path.size()) {
        std::size_t end = path.find_first_of("\\/", pos);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!out.components.empty())
                out.components.pop_back();
            continue;
        }
        for (char c : part) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos)
                throw invalid(std::string("a name holds a character Windows does not allow (") +
                              (u < 0x20 ? hex(u) : std::string(1, c)) + ")");
        }
        out.components.emplace_back(part);
    }
    return out;
}

std::string joinDrivePath(const DrivePath& path) {
    std::string out{path.drive, ':', '\\'};
    for (std::size_t i = 0; i < path.components.size(); ++i) {
        if (i > 0)
            out += '\\';
        out += path.components[i];
    }
    return out;
}

ItemId fileEntryItem(const std::string& name, bool isFile) {
    const std::u16string longName = utf8ToUtf16(name);
    Writer item;
    item.u8(isFile ? fileItemType : folderItemType);
    item.u8(0);
    item.u32(0); // size and FAT time: unknown here, and no reader needs them
    item.u32(0);
    item.u16(isFile ? attributeArchive : attributeDirectory);
    item.bytes(utf16ToAnsi(longName));
    item.u8(0);
    if ((item.size() + 2) % 2 != 0)
        item.u8(0);
    // The oldest (version 3) extension block: Windows reads it, and Wine reads the long name only at
    // the place this version puts it.
    const std::size_t extensionStart = item.size() + 2;
    const std::size_t extensionSize = 20 + 2 * (longName.size() + 1) + 2;
    if (extensionStart + extensionSize > 0xFFFF)
        throw EncodeError("the name \"" + name + "\" is too long for a shortcut");
    item.u16(static_cast<std::uint16_t>(extensionSize));
    item.u16(3);
    item.u32(fileEntryExtensionSignature);
    item.u32(0); // creation and access FAT times
    item.u32(0);
    item.u16(0x14); // where the long name starts in this version
    item.u16(0);    // no localized name
    item.utf16(longName);
    item.u16(0);
    item.u16(static_cast<std::uint16_t>(extensionStart));
    return ItemId{item.take()};
}

std::optional<std::string> fileEntryName(const Bytes& data) {
    if (data.size() < 13 || (data[0] & 0x70) != 0x30)
        return std::nullopt;
    const std::span<const std::uint8_t> all(data);
    if (data.size() >= 14) {
        const std::size_t extensionItemOffset = le16(&data[data.size() - 2]);
        // Offsets count from the item's start, which has the 2-byte size before `data`.
        if (extensionItemOffset >= 14 && extensionItemOffset - 2 + 8 <= data.size() - 2) {
            const std::size_t at = extensionItemOffset - 2;
            const std::size_t size = le16(&data[at]);
            const std::uint16_t version = le16(&data[at + 2]);
            std::size_t nameOffset = 0;
            if (version >= 9)
                nameOffset = 0x2E;
            else if (version == 8)
                nameOffset = 0x2A;
            else if (version == 7)
                nameOffset = 0x26;
            else if (version >= 3)
                nameOffset = 0x14;
            if (le32(&data[at + 4]) == fileEntryExtensionSignature && nameOffset != 0 &&
                size <= data.size() - at && nameOffset < size) {
                try {
                    return utf16Z(all.subspan(at + nameOffset, size - nameOffset), 0, "long name");
                } catch (const Failure&) {
                    // fall back to the primary name
                }
            }
        }
    }
    try {
        if (data[0] & fileItemUnicodeName)
            return utf16Z(all.subspan(12), 0, "name");
        return ansiZ(all.subspan(12), 0, "name");
    } catch (const Failure&) {
        return std::nullopt;
    }
}

} // namespace

std::string ParseError::describe() const {
    return message + " (at byte " + hex(offset) + ")";
}

std::optional<std::string> LinkInfo::targetPath() const {
    if (localBasePath && !localBasePath->empty())
        return *localBasePath + commonPathSuffix;
    if (netName && !netName->empty())
        return commonPathSuffix.empty() ? *netName : *netName + "\\" + commonPathSuffix;
    return std::nullopt;
}

ParseResult parse(std::span<const std::uint8_t> bytes) {
    try {
        return parseOrThrow(bytes);
    } catch (const Failure& failure) {
        return ParseError{failure.offset, failure.message};
    }
}

Bytes serialize(const LnkFile& link) {
    Writer out;
    std::uint32_t flags = (link.flags & ~flag::structural) | flag::isUnicode;
    if (link.idList)
        flags |= flag::hasIdList;
    if (link.linkInfo)
        flags |= flag::hasLinkInfo;
    if (link.name)
        flags |= flag::hasName;
    if (link.relativePath)
        flags |= flag::hasRelativePath;
    if (link.workingDir)
        flags |= flag::hasWorkingDir;
    if (link.arguments)
        flags |= flag::hasArguments;
    if (link.iconLocation)
        flags |= flag::hasIconLocation;

    out.u32(headerSize);
    out.bytes(shellLinkClsid);
    out.u32(flags);
    out.u32(link.fileAttributes);
    out.u64(link.creationTime);
    out.u64(link.accessTime);
    out.u64(link.writeTime);
    out.u32(link.fileSize);
    out.u32(static_cast<std::uint32_t>(link.iconIndex));
    out.u32(link.showCommand);
    out.u16(link.hotKey);
    out.zeros(10);

    if (link.idList) {
        std::size_t listSize = 2;
        for (const ItemId& item : *link.idList) {
            if (item.data.size() > 0xFFFF - 2)
                throw EncodeError("an ID list item is too large for a shortcut");
            listSize += 2 + item.data.size();
        }
        if (listSize > 0xFFFF)
            throw EncodeError("the ID list is too large for a shortcut");
        out.u16(static_cast<std::uint16_t>(listSize));
        for (const ItemId& item : *link.idList) {
            out.u16(static_cast<std::uint16_t>(item.data.size() + 2));
            out.bytes(item.data);
        }
        out.u16(0);
    }

    if (link.linkInfo) {
        const Bytes& raw = link.linkInfo->raw;
        if (raw.size() < linkInfoMinimumHeader || le32(raw.data()) != raw.size())
            throw EncodeError("the LinkInfo bytes do not hold a LinkInfo structure");
        out.bytes(raw);
    }

    if (link.name)
        writeString(out, *link.name, "name");
    if (link.relativePath)
        writeString(out, *link.relativePath, "relative path");
    if (link.workingDir)
        writeString(out, *link.workingDir, "working folder");
    if (link.arguments)
        writeString(out, *link.arguments, "arguments");
    if (link.iconLocation)
        writeString(out, *link.iconLocation, "icon location");

    for (const ExtraDataBlock& extra : link.extraData) {
        if (extra.data.size() > std::numeric_limits<std::uint32_t>::max() - 8)
            throw EncodeError("an extra data block is too large for a shortcut");
        out.u32(static_cast<std::uint32_t>(extra.data.size() + 8));
        out.u32(extra.signature);
        out.bytes(extra.data);
    }
    out.u32(0);
    return out.take();
}

std::string normalizeDrivePath(std::string_view windowsPath) {
    return joinDrivePath(splitDrivePath(windowsPath));
}

std::vector<ItemId> makeIdList(std::string_view windowsPath) {
    const DrivePath path = splitDrivePath(windowsPath);
    std::vector<ItemId> items;

    Bytes root{rootItemType, myComputerSortIndex};
    root.insert(root.end(), myComputerClsid.begin(), myComputerClsid.end());
    items.push_back(ItemId{std::move(root)});

    Bytes drive(1 + driveItemNameBytes, 0);
    drive[0] = driveItemType;
    drive[1] = static_cast<std::uint8_t>(path.drive);
    drive[2] = ':';
    drive[3] = '\\';
    items.push_back(ItemId{std::move(drive)});

    for (std::size_t i = 0; i < path.components.size(); ++i)
        items.push_back(fileEntryItem(path.components[i], i + 1 == path.components.size()));
    return items;
}

LinkInfo makeLinkInfo(std::string_view windowsPath) {
    const std::string path = normalizeDrivePath(windowsPath);
    const std::u16string wide = utf8ToUtf16(path);
    const bool withUnicode = !isPlainAscii(path);
    const std::uint32_t header = withUnicode ? linkInfoUnicodeHeader : linkInfoMinimumHeader;

    Writer out;
    out.u32(0); // total size, patched below
    out.u32(header);
    out.u32(volumeIdAndLocalBasePath);
    const std::size_t offsets = out.size();
    out.zeros(header - 12);

    const std::size_t volumeOffset = out.size();
    out.u32(0x11); // header and an empty label
    out.u32(driveFixed);
    out.u32(0); // serial number: unknown, and readers do not need it
    out.u32(0x10);
    out.u8(0);

    const std::size_t localOffset = out.size();
    out.bytes(utf16ToAnsi(wide));
    out.u8(0);
    const std::size_t suffixOffset = out.size();
    out.u8(0);

    std::size_t localUnicodeOffset = 0;
    std::size_t suffixUnicodeOffset = 0;
    if (withUnicode) {
        if (out.size() % 2 != 0)
            out.u8(0);
        localUnicodeOffset = out.size();
        out.utf16(wide);
        out.u16(0);
        suffixUnicodeOffset = out.size();
        out.u16(0);
    }

    if (out.size() > std::numeric_limits<std::uint32_t>::max())
        throw EncodeError("the target path is too long for a shortcut");
    out.patch32(0, static_cast<std::uint32_t>(out.size()));
    out.patch32(offsets, static_cast<std::uint32_t>(volumeOffset));
    out.patch32(offsets + 4, static_cast<std::uint32_t>(localOffset));
    out.patch32(offsets + 8, 0);
    out.patch32(offsets + 12, static_cast<std::uint32_t>(suffixOffset));
    if (withUnicode) {
        out.patch32(offsets + 16, static_cast<std::uint32_t>(localUnicodeOffset));
        out.patch32(offsets + 20, static_cast<std::uint32_t>(suffixUnicodeOffset));
    }
    try {
        return decodeLinkInfo(out.take(), 0);
    } catch (const Failure& failure) {
        throw std::logic_error("built a LinkInfo that does not decode: " + failure.message);
    }
}

std::optional<std::string> makeRelativePath(std::string_view target, std::string_view linkFolder) {
    const DrivePath to = splitDrivePath(target);
    const DrivePath from = splitDrivePath(linkFolder);
    if (to.drive != from.drive || to.components.empty())
        return std::nullopt;
    // Exact comparison: on drive Z: names are Unix names, where case matters. A case-only difference
    // just gives a longer path that still leads to the same file.
    std::size_t common = 0;
    while (common < from.components.size() && common + 1 < to.components.size() &&
           from.components[common] == to.components[common])
        ++common;
    std::string out;
    if (common == from.components.size())
        out = ".\\";
    for (std::size_t i = common; i < from.components.size(); ++i)
        out += "..\\";
    for (std::size_t i = common; i < to.components.size(); ++i) {
        out += to.components[i];
        if (i + 1 < to.components.size())
            out += '\\';
    }
    return out;
}

std::optional<std::string> idListPath(const std::vector<ItemId>& items) {
    if (items.size() < 2)
        return std::nullopt;
    const Bytes& root = items[0].data;
    if (root.size() < 18 || root[0] != rootItemType ||
        !std::equal(myComputerClsid.begin(), myComputerClsid.end(), root.begin() + 2))
        return std::nullopt;
    const Bytes& drive = items[1].data;
    if (drive.size() < 4 || (drive[0] & 0x70) != 0x20 || drive[2] != ':' || drive[3] != '\\')
        return std::nullopt;
    const char letter = static_cast<char>(drive[1]);
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')))
        return std::nullopt;
    std::string path{letter, ':', '\\'};
    for (std::size_t i = 2; i < items.size(); ++i) {
        const auto name = fileEntryName(items[i].data);
        if (!name || name->empty())
            return std::nullopt;
        if (i > 2)
            path += '\\';
        path += *name;
    }
    return path;
}

std::optional<std::string> targetPath(const LnkFile& link) {
    if (link.linkInfo && !(link.flags & flag::forceNoLinkInfo)) {
        if (auto path = link.linkInfo->targetPath())
            return path;
    }
    if (link.idList)
        return idListPath(*link.idList);
    return std::nullopt;
}

void setTarget(LnkFile& link, std::string_view windowsPath, std::optional<std::string_view> linkFolder) {
    const std::string path = normalizeDrivePath(windowsPath);

    bool sameTarget = false;
    if (const auto old = targetPath(link)) {
        try {
            sameTarget = equalIgnoringAsciiCase(normalizeDrivePath(*old), path);
        } catch (const EncodeError&) {
            // an old target such as a network share is never the same as a drive path
        }
    }
    if (!sameTarget) {
        link.fileAttributes = 0;
        link.creationTime = 0;
        link.accessTime = 0;
        link.writeTime = 0;
        link.fileSize = 0;
    }

    link.idList = makeIdList(path);
    // Wine reads only the ANSI copy of the LinkInfo path, decoded with the code page of the player's
    // locale, and trusts it over the ID list: a name that copy cannot hold exactly sends Wine to a
    // file that does not exist. The ID list (with the long names in Unicode) and the relative path
    // lead Windows and Wine to the right file on their own, so such paths get no LinkInfo.
    if (isPlainAscii(path))
        link.linkInfo = makeLinkInfo(path);
    else
        link.linkInfo.reset();
    link.relativePath.reset();
    if (linkFolder) {
        try {
            link.relativePath = makeRelativePath(path, *linkFolder);
        } catch (const EncodeError&) {
            // a folder Windows cannot name gets no relative path; the absolute ones still lead there
        }
    }
    link.flags &= ~targetFlags;
    std::erase_if(link.extraData,
                  [](const ExtraDataBlock& extra) { return describesTarget(extra.signature); });
}

} // namespace lnk
