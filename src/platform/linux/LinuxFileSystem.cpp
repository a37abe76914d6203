#include "platform/linux/LinuxFileSystem.h"

#include "platform/linux/WindowsNames.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
    throw FileSystemError(what + " '" + path + "': " + std::strerror(error));
}

bool isDotOrDotDot(const std::string& name) {
    return name == "." || name == "..";
}

// A leading dot hides a name, as Linux desktops show it, except in names made of dots alone such as
// "...": those carry no such intent and are ordinary names to the game. A name holding a backslash
// is hidden too, since no Windows path can name it.
bool isVisible(const std::string& name) {
    if (name.empty() || name.find('\\') != std::string::npos)
        return false;
    return name[0] != '.' || name.find_first_not_of('.') == std::string::npos;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string lastComponent(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// opendir() wants "." for the current folder.
std::string openable(const std::string& folder) {
    return folder.empty() ? "." : folder;
}

bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

enum class Kind { Missing, File, Folder, Other };

// Links count as what they point to, so a dangling link is Missing.
Kind kindOf(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return Kind::Missing;
    if (S_ISREG(info.st_mode))
        return Kind::File;
    if (S_ISDIR(info.st_mode))
        return Kind::Folder;
    return Kind::Other;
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
    if (::fstatat(folder, entry.d_name, &info, 0) != 0)
        return Kind::Missing;
    if (S_ISREG(info.st_mode))
        return Kind::File;
    if (S_ISDIR(info.st_mode))
        return Kind::Folder;
    return Kind::Other;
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

// Replaces the file at destination by a full copy of source, or leaves it as it was: the copy goes
// to a hidden file beside it first and is renamed over it only when complete.
void copyIntoPlace(const std::string& source, const std::string& destination) {
    Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        fail("Cannot read", source, errno);
    struct stat info;
    if (::fstat(in.get(), &info) != 0)
        fail("Cannot read", source, errno);
    if (!S_ISREG(info.st_mode))
        throw FileSystemError("Cannot copy '" + source + "': not a plain file");

    std::string temp = folderOf(destination) + ".oxbrindle-copy-XXXXXX";
    Fd out(::mkostemp(temp.data(), O_CLOEXEC));
    if (out.get() < 0)
        fail("Cannot write", destination, errno);
    const auto discard = [&temp](int error) {
        ::unlink(temp.c_str());
        return error;
    };
    ::fchmod(out.get(), info.st_mode & 0777);

    off_t remaining = info.st_size;
    while (remaining > 0) {
        const ssize_t copied =
            ::copy_file_range(in.get(), nullptr, out.get(), nullptr, static_cast<std::size_t>(remaining), 0);
        if (copied > 0) {
            remaining -= copied;
            continue;
        }
        if (copied == 0)
            break; // the source shrank while we read it; take what is there
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL)
            fail("Cannot copy to", destination, discard(errno));
        // Some file systems refuse the kernel copy: move the rest by hand.
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                fail("Cannot read", source, discard(errno));
            if (got == 0)
                break;
            for (ssize_t done = 0; done < got;) {
                const ssize_t put = ::write(out.get(), buffer + done, static_cast<std::size_t>(got - done));
                if (put < 0 && errno == EINTR)
                    continue;
                if (put < 0)
                    fail("Cannot write", destination, discard(errno));
                done += put;
            }
        }
        remaining = 0;
    }
    if (::close(out.release()) != 0)
        fail("Cannot write", destination, discard(errno));
    if (::rename(temp.c_str(), destination.c_str()) != 0)
        fail("Cannot replace", destination, discard(errno));
}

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

std::vector<std::string> LinuxFileSystem::ListEntries(const std::string& path, EntryKinds kinds) {
    std::vector<std::string> names;
    const auto resolved = resolve(path);
    if (!resolved)
        return names;

    if (!path.empty() && !path.ends_with('/')) {
        const std::string name = lastComponent(*resolved);
        if (isVisible(name) && !isDotOrDotDot(name) && wanted(kindOf(*resolved), kinds))
            names.push_back(name);
        return names;
    }

    DirHandle dir(::opendir(openable(*resolved).c_str()));
    if (!dir) {
        if (errno == ENOENT || errno == ENOTDIR)
            return names;
        fail("Cannot list", path, errno);
    }
    const int folder = ::dirfd(dir.get());
    errno = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (isVisible(name) && wanted(kindAt(folder, *entry), kinds))
            names.push_back(name);
        errno = 0;
    }
    if (errno != 0)
        fail("Cannot list", path, errno);
    return names;
}

void LinuxFileSystem::DeleteMatching(const std::string& pattern) {
    const std::string folderPath = folderOf(pattern);
    const std::string namePattern = lastComponent(pattern);
    const auto folder = resolve(folderPath);
    if (!folder)
        throw FileSystemError("File not found: '" + pattern + "'");

    bool matched = false;
    std::string firstFailure;
    for (const std::string& name : ListEntries(*folder, EntryKinds::Files)) {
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

void LinuxFileSystem::CopyReplacing(const std::string& source, const std::string& destination) {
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
    copyIntoPlace(*from, target);
}

void LinuxFileSystem::MakeFolder(const std::string& path) {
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
