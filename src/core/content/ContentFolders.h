#pragma once

#include "core/content/ArchivePlan.h"

#include <string>

// Where a game folder keeps what the player installs: Mods/ for mods, Cogs/ for cog packs. Either may
// be a link to a folder on another disk.
namespace ContentFolders {

// "Mods" or "Cogs", as the program makes them; a game folder from Windows may store them in another
// letter case, which the file system matches.
std::string nameOf(ContentKind kind);

} // namespace ContentFolders
