#pragma once

#include <string>
#include <vector>

class FileSystem;

namespace CogInstaller {

struct Outcome;

// Takes every .cog out of cogFolder (gameFolder's Resource/Cog/), deleting those a pack under
// gameFolder's Cogs/ holds as they are and moving the others aside, as installPacks describes.
void clearCogFolder(FileSystem& files, const std::string& gameFolder, const std::string& cogFolder,
                    const std::string& backupName, Outcome& outcome);

} // namespace CogInstaller
