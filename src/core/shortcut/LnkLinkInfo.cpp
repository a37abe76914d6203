#include "core/shortcut/LnkLinkInfo.h"

#include "core/shortcut/ByteReader.h"
#include "core/shortcut/ByteWriter.h"
#include "core/shortcut/DrivePath.h"
#include "core/shortcut/EncodeError.h"
#include "core/shortcut/ShortcutText.h"

#include <limits>
#include <span>
#include <stdexcept>
#include <utility>

namespace Lnk {

namespace {

constexpr std::uint32_t LinkInfoUnicodeHeader = 0x24;
constexpr std::uint32_t VolumeIdAndLocalBasePath = 0x1;
constexpr std::uint32_t CommonNetworkRelativeLink = 0x2;
constexpr std::uint32_t DriveFixed = 3;

// A part of the LinkInfo that starts with its own size, which must cover at least its header and
// stay inside the LinkInfo. fileOffset is where the part starts in the file.
std::span<const std::uint8_t> sizedPart(std::span<const std::uint8_t> all, std::uint32_t offset,
                                        std::uint32_t headerSize, std::size_t fileOffset, const char* what) {
    if (all.size() - offset < headerSize)
        fail(fileOffset, std::string(what) + " header runs past the end of the LinkInfo");
    const std::uint32_t partSize = le32(&all[offset]);
    if (partSize < headerSize || partSize > all.size() - offset)
        fail(fileOffset, std::string(what) + " size " + hex(partSize) + " is invalid");
    return all.subspan(offset, partSize);
}

// The VolumeID at offset in the LinkInfo; at is where it starts in the file.
VolumeId decodeVolumeId(std::span<const std::uint8_t> all, std::uint32_t offset, std::size_t at) {
    const auto volume = sizedPart(all, offset, 0x10, at, "volume ID");
    const auto volumeSize = volume.size();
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
    return id;
}

// The net name of the CommonNetworkRelativeLink at offset in the LinkInfo, the Unicode one where it
// has one; at is where the link starts in the file.
std::string decodeNetName(std::span<const std::uint8_t> all, std::uint32_t offset, std::size_t at) {
    const auto network = sizedPart(all, offset, 0x14, at, "network link");
    const auto networkSize = network.size();
    const std::uint32_t nameOffset = le32(&network[8]);
    if (nameOffset < 0x14 || nameOffset >= networkSize)
        fail(at + 8, "network name offset " + hex(nameOffset) + " is invalid");
    std::string name = ansiZ(network.subspan(nameOffset), at + nameOffset, "network name");
    if (nameOffset > 0x14) {
        if (networkSize < 0x1C)
            fail(at, "network link is too small for its Unicode offsets");
        const std::uint32_t unicodeOffset = le32(&network[20]);
        if (unicodeOffset != 0) {
            if (unicodeOffset < 0x1C || unicodeOffset >= networkSize)
                fail(at + 20, "Unicode network name offset " + hex(unicodeOffset) + " is invalid");
            name = utf16Z(network.subspan(unicodeOffset), at + unicodeOffset, "Unicode network name");
        }
    }
    return name;
}

} // namespace

std::optional<std::string> LinkInfo::targetPath() const {
    if (localBasePath && !localBasePath->empty())
        return *localBasePath + commonPathSuffix;
    if (netName && !netName->empty())
        return commonPathSuffix.empty() ? *netName : *netName + "\\" + commonPathSuffix;
    return std::nullopt;
}

LinkInfo decodeLinkInfo(Bytes raw, std::size_t base) {
    const std::span<const std::uint8_t> all(raw);
    const std::uint32_t size = static_cast<std::uint32_t>(raw.size());
    if (size < LinkInfoMinimumHeader)
        fail(base, "LinkInfo size " + hex(size) + " is smaller than its header");

    LinkInfo info;
    info.headerSize = le32(&raw[4]);
    info.linkInfoFlags = le32(&raw[8]);
    if (info.headerSize != LinkInfoMinimumHeader &&
        (info.headerSize < LinkInfoUnicodeHeader || info.headerSize > size))
        fail(base + 4, "LinkInfo header size " + hex(info.headerSize) + " is invalid");
    const std::uint32_t volumeOffset = le32(&raw[12]);
    const std::uint32_t localOffset = le32(&raw[16]);
    const std::uint32_t networkOffset = le32(&raw[20]);
    const std::uint32_t suffixOffset = le32(&raw[24]);
    std::uint32_t localUnicodeOffset = 0;
    std::uint32_t suffixUnicodeOffset = 0;
    if (info.headerSize >= LinkInfoUnicodeHeader) {
        localUnicodeOffset = le32(&raw[28]);
        suffixUnicodeOffset = le32(&raw[32]);
    }

    auto check = [&](std::uint32_t offset, std::size_t field, const char* what) {
        if (offset < info.headerSize || offset >= size)
            fail(base + field, std::string("LinkInfo ") + what + " offset " + hex(offset) +
                                   " lies outside the structure's " + hex(size) + " bytes");
    };

    if (info.linkInfoFlags & VolumeIdAndLocalBasePath) {
        check(volumeOffset, 12, "volume ID");
        info.volume = decodeVolumeId(all, volumeOffset, base + volumeOffset);

        check(localOffset, 16, "local base path");
        info.localBasePath = ansiZ(all.subspan(localOffset), base + localOffset, "local base path");
        if (localUnicodeOffset != 0) {
            check(localUnicodeOffset, 28, "Unicode local base path");
            info.localBasePath =
                utf16Z(all.subspan(localUnicodeOffset), base + localUnicodeOffset, "Unicode local base path");
        }
    }

    if (info.linkInfoFlags & CommonNetworkRelativeLink) {
        check(networkOffset, 20, "network link");
        info.netName = decodeNetName(all, networkOffset, base + networkOffset);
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

LinkInfo makeLinkInfo(std::string_view windowsPath) {
    const std::string path = normalizeDrivePath(windowsPath);
    const std::u16string wide = utf8ToUtf16(path);
    const bool withUnicode = !isPlainAscii(path);
    const std::uint32_t header = withUnicode ? LinkInfoUnicodeHeader : LinkInfoMinimumHeader;

    ByteWriter out;
    out.u32(0); // total size, patched below
    out.u32(header);
    out.u32(VolumeIdAndLocalBasePath);
    const std::size_t offsets = out.size();
    out.zeros(header - 12);

    const std::size_t volumeOffset = out.size();
    out.u32(0x11); // header and an empty label
    out.u32(DriveFixed);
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
    } catch (const ReadFailure& failure) {
        throw std::logic_error("built a LinkInfo that does not decode: " + failure.message);
    }
}

} // namespace Lnk
