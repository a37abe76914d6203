#pragma once

#include "platform/GameFolder.h"

#include <string>
#include <vector>

class FileSystem;

namespace CogInstaller {

// What an installation did beyond the plain copies, for the player to hear about.
struct Outcome {
    // Where .cog files that no pack could make again were moved: a folder beside Resource/Cog, as a
    // path ending in '/'. Empty when nothing was moved.
    std::string backupFolder;
    // The names moved there, as they were in Resource/Cog.
    std::vector<std::string> movedFiles;
    // What could not be done, each naming the file or folder and why; the game then starts without
    // some ticked pack's files, or with a .cog that should have gone.
    std::vector<std::string> problems;
};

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
