#include "installs/Folders.h"

#include <algorithm>
#include <system_error>

std::optional<std::filesystem::path> reachableFolder(const std::filesystem::path& folder) {
    std::error_code error;
    auto canonical = std::filesystem::canonical(folder, error);
    if (error || !std::filesystem::is_directory(canonical, error) || error)
        return std::nullopt;
    return canonical;
}

std::vector<std::filesystem::path> reachableFolders(const std::vector<std::filesystem::path>& candidates) {
    std::vector<std::filesystem::path> folders;
    for (const auto& candidate : candidates) {
        auto folder = reachableFolder(candidate);
        if (folder && std::find(folders.begin(), folders.end(), *folder) == folders.end())
            folders.push_back(std::move(*folder));
    }
    return folders;
}
