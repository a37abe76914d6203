#include "core/content/ContentFolders.h"

namespace ContentFolders {

std::string nameOf(ContentKind kind) {
    return kind == ContentKind::Mod ? "Mods" : "Cogs";
}

} // namespace ContentFolders
