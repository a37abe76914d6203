#include "core/shortcut/LnkTarget.h"

#include "core/shortcut/DrivePath.h"
#include "core/shortcut/EncodeError.h"
#include "core/shortcut/LnkLinkInfo.h"
#include "core/shortcut/ShortcutItemList.h"
#include "core/shortcut/ShortcutText.h"

#include <vector>

namespace Lnk {

namespace {

// What the header and the extra blocks say about the old target, which a new target makes wrong.
constexpr std::uint32_t TargetFlags = Flag::ForceNoLinkInfo | Flag::HasExpString | Flag::HasLogo3Id |
                                      Flag::HasDarwinId | Flag::EnableTargetMetadata |
                                      Flag::PreferEnvironmentPath | Flag::KeepLocalIdListForUncTarget;

bool describesTarget(std::uint32_t signature) {
    switch (signature) {
    case Block::EnvironmentVariable:
    case Block::Tracker:
    case Block::SpecialFolder:
    case Block::Darwin:
    case Block::PropertyStore:
    case Block::KnownFolder:
    case Block::VistaIdList:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<std::string> targetPath(const LnkFile& link) {
    if (link.linkInfo && !(link.flags & Flag::ForceNoLinkInfo)) {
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
    link.flags &= ~TargetFlags;
    std::erase_if(link.extraData,
                  [](const ExtraDataBlock& extra) { return describesTarget(extra.signature); });
}

} // namespace Lnk
