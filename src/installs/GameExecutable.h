#pragma once

#include <filesystem>
#include <optional>

// The game's program in a folder: one of gameProgramNames (platform/Install.h), in any
// letter case. jk.exe is taken when both are there.
std::optional<std::filesystem::path> findGameExecutable(const std::filesystem::path& folder);
