// The operations that unpack into a folder of the program's own and move it into place: the room
// left on the disk, the hidden folder, its removal and the move.

#include "linux/DirHandle.h"
#include "linux/FileSystemFailure.h"
#include "linux/LinuxFileSystem.h"
#include "linux/NoReplaceMove.h"
#include "linux/RandomName.h"
#include "linux/UniqueFd.h"
#include "linux/UnixPaths.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

std::string withoutFinalSlash(std::string path) {
    while (path.size() > 1 && path.ends_with('/'))
        path.pop_back();
    return path;
}

bool isDotOrDotDot(std::string_view name) {
    return name == "." || name == "..";
}

// Deletes every entry of the open folder but its folders, and names the first folder met: what the
// walk goes down into next. Nothing once the folder is empty.
std::optional<std::string> clearAllButFolders(int folder, const std::string& path) {
    const int reading = ::dup(folder);
    if (reading < 0)
        fail("Cannot list", path, errno);
    DIR* dir = ::fdopendir(reading);
    if (!dir) {
        const int error = errno;
        ::close(reading);
        fail("Cannot list", path, error);
    }
    const DirHandle closer(dir);
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (isDotOrDotDot(entry->d_name))
            continue;
        struct stat info;
        if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            fail("Cannot remove", path + entry->d_name, errno);
        if (S_ISDIR(info.st_mode))
            return std::string(entry->d_name);
        if (::unlinkat(folder, entry->d_name, 0) != 0 && errno != ENOENT)
            fail("Cannot remove", path + entry->d_name, errno);
    }
    return std::nullopt;
}

// Empties the folder at path, whose own name is never a link. The walk holds one descriptor and goes
// back up through "..", so a tree nested as deep as an archive can make it needs neither a
// descriptor nor a stack frame per level; O_NOFOLLOW keeps it inside the tree.
void emptyTree(const std::string& path) {
    UniqueFd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0)
        fail("Cannot remove", path, errno);
    std::vector<std::string> below;
    std::string shown = path + '/';
    for (;;) {
        if (const auto sub = clearAllButFolders(folder.get(), shown)) {
            UniqueFd child(
                ::openat(folder.get(), sub->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (child.get() < 0)
                fail("Cannot remove", shown + *sub, errno);
            below.push_back(*sub);
            shown += *sub + '/';
            folder = std::move(child);
            continue;
        }
        if (below.empty())
            return;
        UniqueFd parent(::openat(folder.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (parent.get() < 0)
            fail("Cannot remove", shown, errno);
        shown.resize(shown.size() - below.back().size() - 1);
        if (::unlinkat(parent.get(), below.back().c_str(), AT_REMOVEDIR) != 0)
            fail("Cannot remove", shown + below.back(), errno);
        below.pop_back();
        folder = std::move(parent);
    }
}

} // namespace

std::uint64_t LinuxFileSystem::freeBytes(const std::string& path) {
    const auto resolved = resolve(path);
    if (!resolved)
        fail("Cannot tell the free space at", path, ENOENT);
    struct statvfs info;
    if (::statvfs(openable(*resolved).c_str(), &info) != 0)
        fail("Cannot tell the free space at", path, errno);
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

std::string LinuxFileSystem::makeUnpackFolder(const std::string& folder) {
    const auto resolved = resolve(folder.empty() || folder.ends_with('/') ? folder : folder + '/');
    if (!resolved)
        fail("Cannot create a folder in", folder, ENOENT);
    // mkdtemp() would do, but its folder is 0700 whatever the umask, and it becomes the player's mod.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string path = *resolved + UnpackFolderPrefix;
        appendRandomEnding(path, 6);
        if (::mkdir(path.c_str(), 0777) == 0)
            return path;
        if (errno != EEXIST)
            fail("Cannot create a folder in", folder, errno);
    }
    fail("Cannot create a folder in", folder, EEXIST);
}

void LinuxFileSystem::removeUnpackFolder(const std::string& path) {
    const std::string trimmed = withoutFinalSlash(path);
    if (!lastComponent(trimmed).starts_with(UnpackFolderPrefix))
        throw FileSystemError("Cannot remove '" + path + "': not a folder of this program's");
    emptyTree(trimmed);
    if (::rmdir(trimmed.c_str()) != 0)
        fail("Cannot remove folder", path, errno);
}

void LinuxFileSystem::moveFolder(const std::string& source, const std::string& destination) {
    const std::string from = withoutFinalSlash(source);
    const std::string to = withoutFinalSlash(destination);
    struct stat info;
    if (::lstat(from.c_str(), &info) != 0)
        fail("Cannot move", source, errno);
    if (!S_ISDIR(info.st_mode))
        fail("Cannot move", source, ENOTDIR);
    const std::string target = freeMoveTarget(to);
    if (renameWithoutReplacing(from, target, destination))
        return;
    // A file system without that flag: mkdir() claims the name or fails on an existing one, and
    // rename() then replaces only that empty folder of ours.
    if (::mkdir(target.c_str(), 0700) != 0)
        fail("Cannot move to", destination, errno);
    if (::rename(from.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::rmdir(target.c_str());
        fail("Cannot move to", destination, error);
    }
}
