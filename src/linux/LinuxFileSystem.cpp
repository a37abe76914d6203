#include "linux/LinuxFileSystem.h"

#include "core/content/WindowsNames.h"
#include "linux/PathParts.h"
#include "linux/UniqueFd.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
    throw FileSystemError(what + " '" + path + "': " + std::strerror(error));
}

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

using PathParts::folderOf;
using PathParts::lastComponent;

// opendir() wants "." for the current folder.
std::string openable(const std::string& folder) {
    return folder.empty() ? "." : folder;
}

bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

enum class Kind { Missing, File, Folder, Other };

// What stat() found: links count as what they point to, so a dangling link is Missing.
Kind kindFrom(int statResult, const struct stat& info) {
    if (statResult != 0)
        return Kind::Missing;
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
Kind kindAt(int folder, const dirent& entry) {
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

// Finds the entry of folder whose name equals name ignoring case; the exact name wins.
std::optional<std::string> findInFolder(const std::string& folder, const std::string& name) {
    if (exists(folder + name))
        return name;
    DirHandle dir(::opendir(openable(folder).c_str()));
    if (!dir)
        return std::nullopt;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (WindowsNames::equalIgnoringCase(entry->d_name, name))
            return std::string(entry->d_name);
    }
    return std::nullopt;
}

// Copies the whole of in, from its start, to the end of out.
void copyContent(int in, int out, off_t size, const std::string& source, const std::string& destination) {
    off_t remaining = size;
    while (remaining > 0) {
        const ssize_t copied =
            ::copy_file_range(in, nullptr, out, nullptr, static_cast<std::size_t>(remaining), 0);
        if (copied > 0) {
            remaining -= copied;
            continue;
        }
        if (copied == 0)
            break; // the source shrank while we read it; take what is there
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL)
            fail("Cannot copy to", destination, errno);
        // Some file systems refuse the kernel copy: move the rest by hand.
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(in, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                fail("Cannot read", source, errno);
            if (got == 0)
                break;
            for (ssize_t done = 0; done < got;) {
                const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
                if (put < 0 && errno == EINTR)
                    continue;
                if (put < 0)
                    fail("Cannot write", destination, errno);
                done += put;
            }
        }
        remaining = 0;
    }
}

// A new name gets a file that has no name until its copy is complete, then is linked in: nothing is
// left behind when the copy fails, and it costs no more directory work than a plain copy. False
// when this route is closed (no O_TMPFILE on this file system, no /proc to link through, or the
// name was taken meanwhile) and nothing was created.
bool copyAsNewFile(int in, const struct stat& info, const std::string& source,
                   const std::string& destination) {
    UniqueFd out(::open(openable(folderOf(destination)).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                        info.st_mode & 0777));
    if (out.get() < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return false;
        fail("Cannot write", destination, errno);
    }
    // The same permissions as a replaced file gets, whatever the umask.
    ::fchmod(out.get(), info.st_mode & 0777);
    copyContent(in, out.get(), info.st_size, source, destination);
    const std::string self = "/proc/self/fd/" + std::to_string(out.get());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, destination.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno == EEXIST || errno == ENOENT)
        return false;
    fail("Cannot write", destination, errno);
}

// Puts a full copy of source at destination, or leaves destination as it was. A file to be replaced
// is copied to a hidden file beside it first, which is renamed over it only when complete.
void copyIntoPlace(const std::string& source, const std::string& destination, bool replacing) {
    UniqueFd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        fail("Cannot read", source, errno);
    struct stat info;
    if (::fstat(in.get(), &info) != 0)
        fail("Cannot read", source, errno);
    if (!S_ISREG(info.st_mode))
        throw FileSystemError("Cannot copy '" + source + "': not a plain file");

    if (!replacing) {
        if (copyAsNewFile(in.get(), info, source, destination))
            return;
        if (::lseek(in.get(), 0, SEEK_SET) != 0)
            fail("Cannot read", source, errno);
    }

    std::string temp = folderOf(destination) + ".oxbrindle-copy-XXXXXX";
    UniqueFd out(::mkostemp(temp.data(), O_CLOEXEC));
    if (out.get() < 0)
        fail("Cannot write", destination, errno);
    try {
        ::fchmod(out.get(), info.st_mode & 0777);
        copyContent(in.get(), out.get(), info.st_size, source, destination);
        if (out.close() != 0)
            fail("Cannot write", destination, errno);
        if (::rename(temp.c_str(), destination.c_str()) != 0)
            fail("Cannot replace", destination, errno);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
}

// Knows the folder's names from one reading at the start and keeps them up to date with its own
// copies, so each copy finds a name in another letter case without reading the folder again.
class LinuxFolderCopies : public FileSystem::FolderCopies {
public:
    explicit LinuxFolderCopies(std::string folder) : m_folder(std::move(folder)) {
        DirHandle dir(::opendir(openable(m_folder).c_str()));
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

    DirHandle dir(::opendir(openable(*resolved).c_str()));
    if (!dir) {
        if (errno == ENOENT || errno == ENOTDIR)
            return;
        fail("Cannot list", path, errno);
    }
    const int folder = ::dirfd(dir.get());
    errno = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (isVisible(name) && wanted(kindAt(folder, *entry), kinds))
            visit(name);
        errno = 0;
    }
    if (errno != 0)
        fail("Cannot list", path, errno);
}

void LinuxFileSystem::deleteMatching(const std::string& pattern) {
    const std::string folderPath = folderOf(pattern);
    const std::string namePattern = lastComponent(pattern);
    const auto folder = resolve(folderPath);
    if (!folder)
        throw FileSystemError("File not found: '" + pattern + "'");

    bool matched = false;
    std::string firstFailure;
    for (const std::string& name : listEntries(*folder, EntryKinds::Files)) {
        if (!WindowsNames::matchesPattern(name, namePattern))
            continue;
        matched = true;
        // unlink() removes a link itself, never what it points to.
        if (::unlink((*folder + name).c_str()) != 0 && firstFailure.empty())
            firstFailure = "Cannot delete '" + *folder + name + "': " + std::strerror(errno);
    }
    if (!firstFailure.empty())
        throw FileSystemError(firstFailure);
    if (!matched)
        throw FileSystemError("File not found: '" + pattern + "'");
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

std::unique_ptr<FileSystem::FolderCopies> LinuxFileSystem::copiesInto(const std::string& folder) {
    const auto resolved = resolve(folder.empty() || folder.ends_with('/') ? folder : folder + '/');
    if (!resolved || kindOf(openable(*resolved)) != Kind::Folder)
        fail("Cannot write into", folder, ENOENT);
    return std::make_unique<LinuxFolderCopies>(*resolved);
}
