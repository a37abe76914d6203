#pragma once

#include "core/GameFolder.h"
#include "core/content/ArchivePlan.h"

#include <string>

class FileSystem;

// Where a game folder keeps what the player installs: Mods/ for mods, Cogs/ for cog packs. Either may
// be a link to a folder on another disk.
namespace ContentFolders {

// "Mods" or "Cogs", as the program makes them; a game folder from Windows may hold them in another
// letter case, which the file system matches.
std::string nameOf(ContentKind kind);

// Deletes what a copy of the program's that was cut short left in the game folder and in its Mods/
// and Cogs/ (temporary files, unpack folders), following a link in place of either to its folder.
void removeLeftovers(FileSystem& files, const GameFolder& gameFolder);

} // namespace ContentFolders
