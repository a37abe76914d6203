#pragma once

#include <optional>
#include <string>

class FileSystem;

// The game's program in a game folder: jk.exe, or JediKnight.exe as the Steam release names it.
namespace GameProgram {

// "jk.exe" when the folder (a Unix path ending in '/') holds it in any letter case, else the stored
// name of its JediKnight.exe in any letter case, else nothing.
std::optional<std::string> nameIn(FileSystem& files, const std::string& gameFolder);

} // namespace GameProgram
