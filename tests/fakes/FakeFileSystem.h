#pragma once

#include "platform/FileSystem.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

// A file system held in memory, for code that must reach the disk through the interface only.
// Paths are absolute and matched exactly, letter case included; files hold text. A folder marked
// unreadable fails every listing of it, and a file so marked every read, as without read permission.
class FakeFileSystem : public FileSystem {
public:
    FakeFileSystem() { m_entries["/"] = Entry{true, {}}; }

    // Adds a folder, and the folders above it.
    void addFolder(const std::string& path) {
        const std::string key = keyOf(path);
        for (std::size_t slash = key.find('/', 1); slash != std::string::npos;
             slash = key.find('/', slash + 1))
            m_entries.try_emplace(key.substr(0, slash), Entry{true, {}});
        m_entries[key] = Entry{true, {}};
    }
    // Adds a file, and the folders above it.
    void addFile(const std::string& path, std::string content = "x") {
        const std::string key = keyOf(path);
        addFolder(parentOf(key));
        m_entries[key] = Entry{false, std::move(content)};
    }
    void markUnreadable(const std::string& path) { m_unreadable.insert(keyOf(path)); }

    std::vector<std::string> listEntries(const std::string& path, EntryKinds kinds) override {
        std::vector<std::string> names;
        const auto wanted = [kinds](const Entry& entry) {
            return !entry.folder || kinds == EntryKinds::FilesAndFolders;
        };
        const std::string key = keyOf(path);
        const auto found = m_entries.find(key);
        if (found == m_entries.end())
            return names;
        if (!path.ends_with('/')) {
            if (isVisible(nameOf(key)) && wanted(found->second))
                names.push_back(nameOf(key));
            return names;
        }
        if (!found->second.folder)
            return names;
        for (const auto& [child, entry] : childrenOf(key)) {
            if (isVisible(child) && wanted(entry))
                names.push_back(child);
        }
        return names;
    }

    EntryKind kindAt(const std::string& path) override {
        const auto found = m_entries.find(keyOf(path));
        if (found == m_entries.end() || (path.ends_with('/') && !found->second.folder))
            return EntryKind::None;
        return found->second.folder ? EntryKind::Folder : EntryKind::File;
    }

    std::vector<std::string> listFolders(const std::string& folder) override {
        std::vector<std::string> names;
        if (kindAt(folder) != EntryKind::Folder)
            return names;
        for (const auto& [child, entry] : childrenOf(keyOf(folder))) {
            if (entry.folder)
                names.push_back(child);
        }
        return names;
    }

    std::uint64_t fileSize(const std::string& path) override {
        const auto found = m_entries.find(keyOf(path));
        return found == m_entries.end() || found->second.folder ? 0 : found->second.content.size();
    }

    std::string readStart(const std::string& path, std::size_t limit) override {
        if (kindAt(path) != EntryKind::File || m_unreadable.contains(keyOf(path)))
            throw FileSystemError("Cannot read '" + path + "'");
        return m_entries.at(keyOf(path)).content.substr(0, limit);
    }

    void copyReplacing(const std::string& source, const std::string& destination) override {
        if (kindAt(source) != EntryKind::File || kindAt(parentOf(keyOf(destination))) != EntryKind::Folder ||
            kindAt(destination) == EntryKind::Folder)
            throw FileSystemError("Cannot copy '" + source + "' to '" + destination + "'");
        m_entries[keyOf(destination)] = m_entries.at(keyOf(source));
    }
    void makeFolder(const std::string& path) override {
        if (kindAt(parentOf(keyOf(path))) != EntryKind::Folder || kindAt(path) != EntryKind::None)
            throw FileSystemError("Cannot create folder '" + path + "'");
        m_entries[keyOf(path)] = Entry{true, {}};
    }
    void removeEmptyFolder(const std::string& path) override {
        if (kindAt(path) != EntryKind::Folder || !childrenOf(keyOf(path)).empty())
            throw FileSystemError("Cannot remove folder '" + path + "'");
        m_entries.erase(keyOf(path));
    }
    void deleteFile(const std::string& path) override {
        if (kindAt(path) != EntryKind::File)
            throw FileSystemError("Cannot delete '" + path + "'");
        m_entries.erase(keyOf(path));
    }
    void moveFile(const std::string& source, const std::string& destination) override {
        if (kindAt(destination) != EntryKind::None)
            throw FileSystemError("Cannot move to '" + destination + "': it exists");
        copyReplacing(source, destination);
        m_entries.erase(keyOf(source));
    }
    bool sameContent(const std::string& first, const std::string& second) override {
        return kindAt(first) == EntryKind::File && kindAt(second) == EntryKind::File &&
               m_entries.at(keyOf(first)).content == m_entries.at(keyOf(second)).content;
    }
    void removeOwnLeftovers(const std::string& folder) override {
        for (const auto& [name, entry] : childrenOf(keyOf(folder))) {
            if (!entry.folder && name.starts_with(".oxbrindle-"))
                m_entries.erase(childOf(keyOf(folder), name));
            else if (entry.folder && name.starts_with(UnpackFolderPrefix))
                removeTree(childOf(keyOf(folder), name));
        }
    }

    // What freeBytes answers for every path.
    std::uint64_t freeSpace = std::uint64_t{1} << 40;
    std::uint64_t freeBytes(const std::string&) override { return freeSpace; }

    // Named by a count, so that tests know the name.
    std::string makeUnpackFolder(const std::string& folder) override {
        const std::string path =
            childOf(keyOf(folder), UnpackFolderPrefix + std::to_string(++m_unpackFolders));
        makeFolder(path);
        return path;
    }
    void removeUnpackFolder(const std::string& path) override {
        if (kindAt(path) != EntryKind::Folder || !nameOf(keyOf(path)).starts_with(UnpackFolderPrefix))
            throw FileSystemError("Cannot remove '" + path + "'");
        removeTree(keyOf(path));
    }
    void moveFolder(const std::string& source, const std::string& destination) override {
        const std::string from = keyOf(source);
        const std::string to = keyOf(destination);
        if (kindAt(from) != EntryKind::Folder || kindAt(parentOf(to)) != EntryKind::Folder ||
            kindAt(to) != EntryKind::None)
            throw FileSystemError("Cannot move '" + source + "' to '" + destination + "'");
        std::map<std::string, Entry> moved;
        for (auto at = m_entries.begin(); at != m_entries.end();) {
            if (at->first == from || at->first.starts_with(from + "/")) {
                moved.emplace(to + at->first.substr(from.size()), at->second);
                at = m_entries.erase(at);
            } else {
                ++at;
            }
        }
        m_entries.merge(moved);
    }

    // Takes away a folder and everything in it, as the trash or another program would.
    void removeTree(const std::string& path) {
        const std::string key = keyOf(path);
        std::erase_if(m_entries, [&key](const auto& entry) {
            return entry.first == key || entry.first.starts_with(key + "/");
        });
    }
    // The paths of every file and folder under folder, relative to it, in sorted order.
    std::vector<std::string> tree(const std::string& folder) const {
        const std::string key = keyOf(folder) + "/";
        std::vector<std::string> paths;
        for (const auto& [path, entry] : m_entries) {
            if (path.starts_with(key))
                paths.push_back(path.substr(key.size()) + (entry.folder ? "/" : ""));
        }
        return paths;
    }
    std::string contentOf(const std::string& path) const { return m_entries.at(keyOf(path)).content; }

private:
    struct Entry {
        bool folder = false;
        std::string content;
    };

    // Without the final '/', but "/" for the root.
    static std::string keyOf(const std::string& path) {
        std::string key = path;
        while (key.size() > 1 && key.ends_with('/'))
            key.pop_back();
        return key;
    }
    static std::string parentOf(const std::string& key) {
        const auto slash = key.rfind('/');
        return slash == 0 ? "/" : key.substr(0, slash);
    }
    static std::string nameOf(const std::string& key) { return key.substr(key.rfind('/') + 1); }
    static std::string childOf(const std::string& key, const std::string& name) {
        return key == "/" ? "/" + name : key + "/" + name;
    }
    // As the Linux backend hides them: a leading dot, except in names of dots alone, or a backslash.
    static bool isVisible(const std::string& name) {
        if (name.empty() || name.find('\\') != std::string::npos)
            return false;
        return name[0] != '.' || name.find_first_not_of('.') == std::string::npos;
    }

    std::map<std::string, Entry> childrenOf(const std::string& key) const {
        if (m_unreadable.contains(key))
            throw FileSystemError("Cannot list '" + key + "': permission denied");
        std::map<std::string, Entry> children;
        for (const auto& [path, entry] : m_entries) {
            if (path != "/" && path != key && parentOf(path) == key)
                children.emplace(nameOf(path), entry);
        }
        return children;
    }

    std::map<std::string, Entry> m_entries;
    std::set<std::string> m_unreadable;
    int m_unpackFolders = 0;
};
