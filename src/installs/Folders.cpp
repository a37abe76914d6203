#include "installs/Folders.h"

#include <system_error>

std::optional<std::filesystem::path> reachableFolder(const std::filesystem::path& folder) {
    std::error_code error;
    auto canonical = std::filesystem::canonical(folder, error);
    if (error || !std::filesystem::is_directory(canonical, error) || error)
        return std::nullopt;
    return canonical;
}

bool DistinctFolders::add(const std::filesystem::path& folder) {
    auto canonical = reachableFolder(folder);
    if (!canonical || !m_seen.insert(canonical->native()).second)
        return false;
    m_folders.push_back(std::move(*canonical));
    return true;
}

std::vector<std::filesystem::path> reachableFolders(const std::vector<std::filesystem::path>& candidates) {
    DistinctFolders folders;
    for (const auto& candidate : candidates)
        folders.add(candidate);
    return folders.folders();
}
