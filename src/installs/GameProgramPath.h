#pragma once

#include <filesystem>
#include <optional>

class FileSystem;

// The game's program in a store's install folder, found as GameProgram finds it for the launch, as
// a path inside folder. Nothing for an empty folder.
std::optional<std::filesystem::path> findGameProgram(FileSystem& files, const std::filesystem::path& folder);
