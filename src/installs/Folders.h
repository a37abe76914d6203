#pragma once

#include <filesystem>
#include <optional>
#include <vector>

// The canonical path of a folder that can be reached: nothing when it is missing, is no folder, or
// a link on the way loops. Folders reached by two routes (~/.steam/steam is often a link to
// ~/.local/share/Steam) compare equal by it.
std::optional<std::filesystem::path> reachableFolder(const std::filesystem::path& folder);

// The reachable ones among candidates, each canonical folder once, in the order first met.
std::vector<std::filesystem::path> reachableFolders(const std::vector<std::filesystem::path>& candidates);
