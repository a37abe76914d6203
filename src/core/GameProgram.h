#pragma once

#include "core/GameFolder.h"

#include <optional>
#include <string>

class FileSystem;

// The game's program in a folder, found the same way for the picker, the launch and install
// discovery.
namespace GameProgram {

// The name the folder keeps the program under: the first of gameProgramNames (core/installs/Install.h)
// that is a file there, matched as the file system matches names, so in any letter case. Nothing
// when there is none.
std::optional<std::string> storedNameIn(FileSystem& files, const GameFolder& folder);

} // namespace GameProgram
