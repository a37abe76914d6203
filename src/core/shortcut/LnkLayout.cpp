#include "core/shortcut/LnkLayout.h"

#include "core/shortcut/ByteReader.h"
#include "core/shortcut/ByteWriter.h"
#include "core/shortcut/LnkLinkInfo.h"
#include "core/shortcut/ShortcutText.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Lnk {

namespace {

constexpr std::uint32_t HeaderSize = 0x4C;

// 00021401-0000-0000-C000-000000000046 as stored: the first three fields little-endian.
constexpr std::array<std::uint8_t, 16> ShellLinkClsid = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                         0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

std::vector<ItemId> readIdList(ByteReader& in) {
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

std::optional<std::string> readString(ByteReader& in, bool unicode, const char* what) {
    const std::uint16_t count = in.u16(what);
    const auto text = in.take(unicode ? 2u * count : count, what);
    return unicode ? utf16ToUtf8(text) : ansiToUtf8(text);
}

LnkFile parseOrThrow(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < HeaderSize)
        fail(0,
             "too short for a shortcut: " + std::to_string(bytes.size()) + " bytes, the header alone is 76");
    ByteReader in(bytes);
    const std::uint32_t declaredHeader = in.u32("header size");
    if (declaredHeader != HeaderSize)
        fail(0, "not a shortcut: header size is " + hex(declaredHeader) + ", expected 0x4c");
    const auto clsid = in.take(16, "class identifier");
    if (!std::equal(clsid.begin(), clsid.end(), ShellLinkClsid.begin()))
        fail(4, "not a shortcut: wrong class identifier");

    LnkFile link;
    const std::uint32_t flags = in.u32("link flags");
    link.flags = flags & ~Flag::Structural;
    link.fileAttributes = in.u32("file attributes");
    link.creationTime = in.u64("creation time");
    link.accessTime = in.u64("access time");
    link.writeTime = in.u64("write time");
    link.fileSize = in.u32("file size");
    link.iconIndex = static_cast<std::int32_t>(in.u32("icon index"));
    link.showCommand = in.u32("show command");
    link.hotkey = in.u16("hot key");
    in.take(10, "reserved header bytes");

    if (flags & Flag::HasIdList)
        link.idList = readIdList(in);

    if (flags & Flag::HasLinkInfo) {
        const std::size_t start = in.position();
        const std::uint32_t size = in.u32("LinkInfo size");
        if (size < LinkInfoMinimumHeader)
            fail(start, "LinkInfo size " + hex(size) + " is smaller than its header");
        in.take(size - 4, "LinkInfo");
        const auto whole = bytes.subspan(start, size);
        link.linkInfo = decodeLinkInfo(Bytes(whole.begin(), whole.end()), start);
    }

    const bool unicode = flags & Flag::IsUnicode;
    if (flags & Flag::HasName)
        link.name = readString(in, unicode, "name string");
    if (flags & Flag::HasRelativePath)
        link.relativePath = readString(in, unicode, "relative path string");
    if (flags & Flag::HasWorkingDir)
        link.workingDir = readString(in, unicode, "working folder string");
    if (flags & Flag::HasArguments)
        link.arguments = readString(in, unicode, "arguments string");
    if (flags & Flag::HasIconLocation)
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

void writeString(ByteWriter& out, const std::string& text, const char* what) {
    const std::u16string units = utf8ToUtf16(text);
    if (units.size() > 0xFFFF)
        throw EncodeError(std::string("the ") + what + " is too long for a shortcut (" +
                          std::to_string(units.size()) + " UTF-16 units, at most 65535)");
    out.u16(static_cast<std::uint16_t>(units.size()));
    out.utf16(units);
}

} // namespace

std::string ParseError::describe() const {
    return message + " (at byte " + hex(offset) + ")";
}

ParseResult parse(std::span<const std::uint8_t> bytes) {
    try {
        return parseOrThrow(bytes);
    } catch (const ReadFailure& failure) {
        return ParseError{failure.offset, failure.message};
    }
}

namespace {

// The link's own flags, with the structural ones set from what the link holds.
std::uint32_t flagsFor(const LnkFile& link) {
    std::uint32_t flags = (link.flags & ~Flag::Structural) | Flag::IsUnicode;
    if (link.idList)
        flags |= Flag::HasIdList;
    if (link.linkInfo)
        flags |= Flag::HasLinkInfo;
    if (link.name)
        flags |= Flag::HasName;
    if (link.relativePath)
        flags |= Flag::HasRelativePath;
    if (link.workingDir)
        flags |= Flag::HasWorkingDir;
    if (link.arguments)
        flags |= Flag::HasArguments;
    if (link.iconLocation)
        flags |= Flag::HasIconLocation;
    return flags;
}

void writeIdList(ByteWriter& out, const std::vector<ItemId>& idList) {
    std::size_t listSize = 2;
    for (const ItemId& item : idList) {
        if (item.data.size() > 0xFFFF - 2)
            throw EncodeError("an ID list item is too large for a shortcut");
        listSize += 2 + item.data.size();
    }
    if (listSize > 0xFFFF)
        throw EncodeError("the ID list is too large for a shortcut");
    out.u16(static_cast<std::uint16_t>(listSize));
    for (const ItemId& item : idList) {
        out.u16(static_cast<std::uint16_t>(item.data.size() + 2));
        out.bytes(item.data);
    }
    out.u16(0);
}

} // namespace

Bytes serialize(const LnkFile& link) {
    ByteWriter out;
    const std::uint32_t flags = flagsFor(link);
    out.u32(HeaderSize);
    out.bytes(ShellLinkClsid);
    out.u32(flags);
    out.u32(link.fileAttributes);
    out.u64(link.creationTime);
    out.u64(link.accessTime);
    out.u64(link.writeTime);
    out.u32(link.fileSize);
    out.u32(static_cast<std::uint32_t>(link.iconIndex));
    out.u32(link.showCommand);
    out.u16(link.hotkey);
    out.zeros(10);

    if (link.idList)
        writeIdList(out, *link.idList);

    if (link.linkInfo) {
        const Bytes& raw = link.linkInfo->raw;
        if (raw.size() < LinkInfoMinimumHeader || le32(raw.data()) != raw.size())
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

} // namespace Lnk
