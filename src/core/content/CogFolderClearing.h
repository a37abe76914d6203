#pragma once

#include "core/GameFolder.h"
#include "core/content/CogInstallOutcome.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

class FileSystem;

namespace CogInstaller {

// For each name about to be installed, keyed as the game tells names apart, the pack file that will
// end up under it.
using Incoming = std::unordered_map<std::string, std::string>;

// Takes every .cog out of cogFolder (gameFolder's Resource/Cog/), deleting those a pack under
// gameFolder's Cogs/ holds as they are and moving the others aside, as installPacks describes. A .cog
// that already is what incoming would put there stays, saving its deletion and its copy; the keys of
// those are returned, and nothing need be copied under them.
std::unordered_set<std::string> clearCogFolder(FileSystem& files, const GameFolder& gameFolder,
                                               const std::string& cogFolder, const std::string& backupName,
                                               const Incoming& incoming, Outcome& outcome);

} // namespace CogInstaller
