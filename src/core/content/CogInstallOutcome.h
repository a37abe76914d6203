#pragma once

#include <string>
#include <vector>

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

} // namespace CogInstaller
