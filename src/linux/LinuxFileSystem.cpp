#include "linux/LinuxFileSystem.h"

#include "core/content/WindowsNames.h"
#include "linux/DirHandle.h"
#include "linux/FileCopy.h"
#include "linux/FileSystemFailure.h"
#include "linux/UnixPaths.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

bool isDotOrDotDot(std::string_view name) {
    return name == "." || name == "..";
}

// A leading dot hides a name, as Linux desktops show it, except in names made of dots alone such as
// "...": those carry no such intent and are ordinary names to the game. A name holding a backslash
// is hidden too, since no Windows path can name it.
bool isVisible(std::string_view name) {
    if (name.empty() || name.find('\\') != std::string_view::npos)
        return false;
    return name[0] != '.' || name.find_first_not_of('.') == std::string_view::npos;
}

bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

using Kind = EntryKind;

// What stat() found: links count as what they point to, so a dangling link is None.
Kind kindFrom(int statResult, const struct stat& info) {
    if (statResult != 0)
        return Kind::None;
    if (S_ISREG(info.st_mode))
        return Kind::File;
    if (S_ISDIR(info.st_mode))
        return Kind::Folder;
    return Kind::Other;
}

Kind kindOf(const std::string& path) {
    struct stat info;
    const int result = ::stat(path.c_str(), &info);
    return kindFrom(result, info);
}

// The same for an entry met while reading a folder. The entry's own type spares a stat() for most
// entries, which matters when a listing runs over thousands of files.
Kind entryKind(int folder, const dirent& entry) {
    switch (entry.d_type) {
    case DT_REG:
        return Kind::File;
    case DT_DIR:
        return Kind::Folder;
    case DT_LNK:
    case DT_UNKNOWN:
        break;
    default:
        return Kind::Other;
    }
    struct stat info;
    const int result = ::fstatat(folder, entry.d_name, &info, 0);
    return kindFrom(result, info);
}

bool wanted(Kind kind, EntryKinds kinds) {
    return kind == Kind::File || (kind == Kind::Folder && kinds == EntryKinds::FilesAndFolders);
}

// Calls visit(folderFd, entry) for each entry of resolved, "." and ".." included. A missing folder
// has no entries; one that cannot be read fails, named as path.
template <typename Visit>
void readFolder(const std::string& resolved, const std::string& path, Visit&& visit) {
    const DirHandle dir = openDir(resolved);
    if (!dir) {
        if (errno == ENOENT || errno == ENOTDIR)
            return;
        fail("Cannot list", path, errno);
    }
    const int folder = ::dirfd(dir.get());
    errno = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        visit(folder, *entry);
        errno = 0;
    }
    if (errno != 0)
        fail("Cannot list", path, errno);
}

// Finds the entry of folder whose name equals name ignoring case; the exact name wins.
std::optional<std::string> findInFolder(const std::string& folder, const std::string& name) {
    if (exists(folder + name))
        return name;
    const DirHandle dir = openDir(folder);
    if (!dir)
        return std::nullopt;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (WindowsNames::equalIgnoringCase(entry->d_name, name))
            return std::string(entry->d_name);
    }
    return std::nullopt;
}

// Knows the folder's names from one reading at the start and keeps them up to date with its own
// copies, so each copy finds a name in another letter case without reading the folder again.
class LinuxFolderCopies : public FileSystem::FolderCopies {
public:
    explicit LinuxFolderCopies(std::string folder) : m_folder(std::move(folder)) {
        const DirHandle dir = openDir(m_folder);
        if (!dir)
            fail("Cannot list", m_folder, errno);
        errno = 0;
        while (const dirent* entry = ::readdir(dir.get())) {
            remember(entry->d_name);
            errno = 0;
        }
        if (errno != 0)
            fail("Cannot list", m_folder, errno);
    }

    void copyReplacing(const std::string& source, const std::string& name) override {
        if (name.empty() || isDotOrDotDot(name) || name.find('/') != std::string::npos)
            throw FileSystemError("Cannot copy to '" + m_folder + name + "': not a file name");
        const auto from = LinuxFileSystem::resolve(source);
        if (!from)
            fail("Cannot read", source, ENOENT);
        const std::string target = storedName(name);
        if (m_exact.contains(target) && kindOf(m_folder + target) == Kind::Folder)
            fail("Cannot write", m_folder + name, EISDIR);
        copyIntoPlace(*from, m_folder + target, m_exact.contains(target));
        remember(target);
    }

private:
    // As findInFolder: the exact name wins, else the first one met that differs only in case.
    std::string storedName(const std::string& name) const {
        if (m_exact.contains(name))
            return name;
        const auto found = m_byCase.find(WindowsNames::caseKey(name));
        return found == m_byCase.end() ? name : found->second;
    }

    void remember(const std::string& name) {
        if (isDotOrDotDot(name) || !m_exact.insert(name).second)
            return;
        m_byCase.emplace(WindowsNames::caseKey(name), name);
    }

    std::string m_folder;
    std::unordered_set<std::string> m_exact;
    std::unordered_map<std::string, std::string> m_byCase;
};

} // namespace

std::optional<std::string> LinuxFileSystem::resolve(const std::string& path) {
    // Nearly every path the program composes exists as written; only a miss needs the walk below.
    if (!path.empty() && exists(path))
        return path;
    std::string resolved = path.starts_with('/') ? "/" : "";
    std::size_t start = resolved.size();
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string component = path.substr(start, end - start);
        const bool isFolderPart = end < path.size();
        if (!component.empty()) {
            if (isDotOrDotDot(component)) {
                resolved += component;
            } else {
                const auto found = findInFolder(resolved, component);
                if (!found)
                    return std::nullopt;
                resolved += *found;
            }
            if (isFolderPart)
                resolved += '/';
        }
        start = end + 1;
    }
    return resolved;
}

std::vector<std::string> LinuxFileSystem::listEntries(const std::string& path, EntryKinds kinds) {
    std::vector<std::string> names;
    visitEntries(path, kinds, [&names](std::string_view name) { names.emplace_back(name); });
    return names;
}

void LinuxFileSystem::visitEntries(const std::string& path, EntryKinds kinds,
                                   const std::function<void(std::string_view)>& visit) {
    const auto resolved = resolve(path);
    if (!resolved)
        return;

    if (!path.empty() && !path.ends_with('/')) {
        const std::string name = lastComponent(*resolved);
        if (isVisible(name) && !isDotOrDotDot(name) && wanted(kindOf(*resolved), kinds))
            visit(name);
        return;
    }

    readFolder(*resolved, path, [&](int folder, const dirent& entry) {
        const std::string_view name = entry.d_name;
        if (isVisible(name) && !isDotOrDotDot(name) && wanted(entryKind(folder, entry), kinds))
            visit(name);
    });
}

EntryKind LinuxFileSystem::kindAt(const std::string& path) {
    const auto resolved = resolve(path);
    return resolved ? kindOf(*resolved) : EntryKind::None;
}

std::vector<std::string> LinuxFileSystem::listFolders(const std::string& folder) {
    std::vector<std::string> names;
    const auto resolved = resolve(folder.empty() || folder.ends_with('/') ? folder : folder + '/');
    if (resolved) {
        readFolder(*resolved, folder, [&names](int parent, const dirent& entry) {
            if (!isDotOrDotDot(entry.d_name) && entryKind(parent, entry) == Kind::Folder)
                names.emplace_back(entry.d_name);
        });
    }
    return names;
}

void LinuxFileSystem::copyReplacing(const std::string& source, const std::string& destination) {
    const auto from = resolve(source);
    if (!from)
        fail("Cannot read", source, ENOENT);
    const auto folder = resolve(folderOf(destination));
    if (!folder || kindOf(openable(*folder)) != Kind::Folder)
        fail("Cannot write", destination, ENOENT);
    // An existing file under another letter case is the same file to the game: replace that one.
    const auto existing = findInFolder(*folder, lastComponent(destination));
    const std::string target = *folder + existing.value_or(lastComponent(destination));
    if (kindOf(target) == Kind::Folder)
        fail("Cannot write", destination, EISDIR);
    copyIntoPlace(*from, target, existing.has_value());
}

void LinuxFileSystem::makeFolder(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.ends_with('/'))
        trimmed.pop_back();
    const auto parent = resolve(folderOf(trimmed));
    if (!parent)
        fail("Cannot create folder", path, ENOENT);
    const std::string name = lastComponent(trimmed);
    if (findInFolder(*parent, name))
        fail("Cannot create folder", path, EEXIST);
    if (::mkdir((*parent + name).c_str(), 0777) != 0)
        fail("Cannot create folder", path, errno);
}

void LinuxFileSystem::removeEmptyFolder(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.ends_with('/'))
        trimmed.pop_back();
    const auto resolved = resolve(trimmed);
    if (!resolved)
        fail("Cannot remove folder", path, ENOENT);
    // rmdir() takes a link to a folder for the folder's path and fails with ENOTDIR: never followed.
    if (::rmdir(resolved->c_str()) != 0)
        fail("Cannot remove folder", path, errno);
}

std::unique_ptr<FileSystem::FolderCopies> LinuxFileSystem::copiesInto(const std::string& folder) {
    const auto resolved = resolve(folder.empty() || folder.ends_with('/') ? folder : folder + '/');
    if (!resolved || kindOf(openable(*resolved)) != Kind::Folder)
        fail("Cannot write into", folder, ENOENT);
    return std::make_unique<LinuxFolderCopies>(*resolved);
}
