#pragma once

#include <filesystem>
#include <optional>

// The game's program in a folder: jk.exe, or JediKnight.exe as the Steam release names it, in any
// letter case. jk.exe is taken when both are there.
std::optional<std::filesystem::path> findGameExecutable(const std::filesystem::path& folder);
