#include "core/shortcut/ShortcutItemList.h"

#include "core/shortcut/ByteReader.h"
#include "core/shortcut/ByteWriter.h"
#include "core/shortcut/DrivePath.h"
#include "core/shortcut/EncodeError.h"
#include "core/shortcut/ShortcutText.h"

#include <algorithm>
#include <array>

namespace Lnk {

namespace {

// My Computer, 20D04FE0-3AEA-1069-A2D8-08002B30309D, as a shell item holds it.
constexpr std::array<std::uint8_t, 16> MyComputerClsid = {0xE0, 0x4F, 0xD0, 0x20, 0xEA, 0x3A, 0x69, 0x10,
                                                          0xA2, 0xD8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D};

constexpr std::uint8_t RootItemType = 0x1F;
constexpr std::uint8_t MyComputerSortIndex = 0x50;
constexpr std::uint8_t DriveItemType = 0x2F;
constexpr std::size_t DriveItemNameBytes = 22; // "C:\" and NUL padding: Windows' fixed size
constexpr std::uint8_t FolderItemType = 0x31;
constexpr std::uint8_t FileItemType = 0x32;
constexpr std::uint8_t FileItemUnicodeName = 0x04;
constexpr std::uint16_t AttributeDirectory = 0x10;
constexpr std::uint16_t AttributeArchive = 0x20;
constexpr std::uint32_t FileEntryExtensionSignature = 0xBEEF0004;

ItemId fileEntryItem(const std::string& name, bool isFile) {
    const std::u16string longName = utf8ToUtf16(name);
    ByteWriter item;
    item.u8(isFile ? FileItemType : FolderItemType);
    item.u8(0);
    item.u32(0); // size and FAT time: unknown here, and no reader needs them
    item.u32(0);
    item.u16(isFile ? AttributeArchive : AttributeDirectory);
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
    item.u32(FileEntryExtensionSignature);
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
            if (le32(&data[at + 4]) == FileEntryExtensionSignature && nameOffset != 0 &&
                size <= data.size() - at && nameOffset < size) {
                try {
                    return utf16Z(all.subspan(at + nameOffset, size - nameOffset), 0, "long name");
                } catch (const ReadFailure&) {
                    // fall back to the primary name
                }
            }
        }
    }
    try {
        if (data[0] & FileItemUnicodeName)
            return utf16Z(all.subspan(12), 0, "name");
        return ansiZ(all.subspan(12), 0, "name");
    } catch (const ReadFailure&) {
        return std::nullopt;
    }
}

} // namespace

std::vector<ItemId> makeIdList(std::string_view windowsPath) {
    const DrivePath path = splitDrivePath(windowsPath);
    std::vector<ItemId> items;

    Bytes root{RootItemType, MyComputerSortIndex};
    root.insert(root.end(), MyComputerClsid.begin(), MyComputerClsid.end());
    items.push_back(ItemId{std::move(root)});

    Bytes drive(1 + DriveItemNameBytes, 0);
    drive[0] = DriveItemType;
    drive[1] = static_cast<std::uint8_t>(path.drive);
    drive[2] = ':';
    drive[3] = '\\';
    items.push_back(ItemId{std::move(drive)});

    for (std::size_t i = 0; i < path.components.size(); ++i)
        items.push_back(fileEntryItem(path.components[i], i + 1 == path.components.size()));
    return items;
}

std::optional<std::string> idListPath(const std::vector<ItemId>& items) {
    if (items.size() < 2)
        return std::nullopt;
    const Bytes& root = items[0].data;
    if (root.size() < 18 || root[0] != RootItemType ||
        !std::equal(MyComputerClsid.begin(), MyComputerClsid.end(), root.begin() + 2))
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

} // namespace Lnk
