#include "core/content/ContentFolders.h"

#include "core/GameFolderNames.h"
#include "platform/FileSystem.h"

namespace ContentFolders {

std::string nameOf(ContentKind kind) {
    return kind == ContentKind::Mod ? GameFolderNames::Mods : GameFolderNames::Cogs;
}

void removeLeftovers(FileSystem& files, const GameFolder& gameFolder) {
    files.removeOwnLeftovers(gameFolder.path());
    for (const ContentKind kind : {ContentKind::Mod, ContentKind::CogPack})
        files.removeOwnLeftovers(gameFolder / (nameOf(kind) + '/'));
}

} // namespace ContentFolders
