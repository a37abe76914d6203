#pragma once

#include "core/GameFolder.h"
#include "core/content/CogInstallOutcome.h"

#include <string>
#include <vector>

class FileSystem;

namespace CogInstaller {

// Clears the .cog files out of the game's Resource/Cog/ and copies in every plain file of the given
// packs (folders under Cogs/), in the order given, so a later pack's file wins a name both ship.
// A .cog that is the same, name and bytes, as a file of any pack under Cogs/ is deleted, since
// installing that pack makes it again, or left as it is when a ticked pack is about to install it
// just so; any other is the player's own and is moved into a new folder
// beside Resource/Cog named backupName, or backupName with a number when that is taken. Leftovers of
// our own interrupted copies go too. A missing Resource/Cog is made when a pack is ticked. Each step
// that fails is noted in the outcome and the rest goes on. Writes nothing outside Resource/.
Outcome installPacks(FileSystem& files, const GameFolder& gameFolder,
                     const std::vector<std::string>& tickedPacks, const std::string& backupName);

} // namespace CogInstaller
