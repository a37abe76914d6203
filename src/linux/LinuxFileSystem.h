#pragma once

#include "platform/FileSystem.h"

#include <optional>

// The game folder on a Linux disk: '/' separators, each component matched ignoring case when the
// exact name is missing, and a leading dot meaning hidden.
class LinuxFileSystem : public FileSystem {
public:
    std::vector<std::string> listEntries(const std::string& path, EntryKinds kinds) override;
    void visitEntries(const std::string& path, EntryKinds kinds,
                      const std::function<void(std::string_view)>& visit) override;
    EntryKind kindAt(const std::string& path) override;
    std::vector<std::string> listFolders(const std::string& folder) override;
    void copyReplacing(const std::string& source, const std::string& destination) override;
    void makeFolder(const std::string& path) override;
    void removeEmptyFolder(const std::string& path) override;
    void deleteFile(const std::string& path) override;
    void moveFile(const std::string& source, const std::string& destination) override;
    std::uint64_t fileSize(const std::string& path) override;
    std::string readStart(const std::string& path, std::size_t limit) override;
    bool sameContent(const std::string& first, const std::string& second) override;
    void removeOwnLeftovers(const std::string& folder) override;
    std::uint64_t freeBytes(const std::string& path) override;
    std::string makeUnpackFolder(const std::string& folder) override;
    void removeUnpackFolder(const std::string& path) override;
    void moveFolder(const std::string& source, const std::string& destination) override;
    std::unique_ptr<FolderCopies> copiesInto(const std::string& folder) override;

    // The path as it exists on disk, or nothing when some component is missing.
    static std::optional<std::string> resolve(const std::string& path);
};
