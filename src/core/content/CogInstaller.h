#pragma once

#include <string>
#include <vector>

class FileSystem;

namespace CogInstaller {

// Clears the .cog files out of the game's Resource/Cog/ and copies in every plain file of the given
// packs (folders under Cogs/), in the order given, so a later pack's file wins a name both ship.
// Each step that fails is skipped without a word: a launch goes on with whatever got installed.
// Writes and deletes nothing outside Resource/Cog/, and never creates that folder.
void installPacks(FileSystem& files, const std::string& gameFolder,
                  const std::vector<std::string>& tickedPacks);

} // namespace CogInstaller
