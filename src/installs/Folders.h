#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

// The canonical path of a folder that can be reached: nothing when it is missing, is no folder, or
// a link on the way loops. Folders reached by two routes (~/.steam/steam is often a link to
// ~/.local/share/Steam) compare equal by it.
std::optional<std::filesystem::path> reachableFolder(const std::filesystem::path& folder);

// Reachable folders, each canonical folder once, in the order first met. Looking one up costs the
// same however many are held, so a store file naming thousands stays linear.
class DistinctFolders {
public:
    // False when the folder cannot be reached or is held already.
    bool add(const std::filesystem::path& folder);
    std::size_t size() const { return m_folders.size(); }
    const std::vector<std::filesystem::path>& folders() const { return m_folders; }

private:
    std::vector<std::filesystem::path> m_folders;
    std::unordered_set<std::string> m_seen; // canonical paths are normal, so equal texts are equal places
};

// The reachable ones among candidates, each canonical folder once, in the order first met.
std::vector<std::filesystem::path> reachableFolders(const std::vector<std::filesystem::path>& candidates);
