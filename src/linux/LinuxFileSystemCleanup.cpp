// The operations that clear a folder: deleting, moving aside, telling copies from originals, and
// sweeping away what our own interrupted copies left.

#include "linux/AtomicReplace.h"
#include "linux/DirHandle.h"
#include "linux/FileSystemFailure.h"
#include "linux/LinuxFileSystem.h"
#include "linux/NoReplaceMove.h"
#include "linux/RegularFile.h"
#include "linux/RetryingIo.h"
#include "linux/UniqueFd.h"
#include "linux/UnixPaths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isPlainFile(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode));
}

} // namespace

void LinuxFileSystem::deleteFile(const std::string& path) {
    const auto resolved = resolve(path);
    if (!resolved)
        fail("Cannot delete", path, ENOENT);
    if (!isPlainFile(*resolved))
        throw FileSystemError("Cannot delete '" + path + "': not a plain file");
    if (::unlink(resolved->c_str()) != 0)
        fail("Cannot delete", path, errno);
}

void LinuxFileSystem::moveFile(const std::string& source, const std::string& destination) {
    const auto from = resolve(source);
    if (!from)
        fail("Cannot move", source, ENOENT);
    if (!isPlainFile(*from))
        throw FileSystemError("Cannot move '" + source + "': not a plain file");
    const std::string to = freeMoveTarget(destination);
    if (renameWithoutReplacing(*from, to, destination))
        return;
    // A file system without that flag: a link that fails on an existing name, then the old name goes.
    if (::link(from->c_str(), to.c_str()) != 0)
        fail("Cannot move to", destination, errno);
    if (::unlink(from->c_str()) != 0) {
        const int error = errno;
        ::unlink(to.c_str());
        fail("Cannot move", source, error);
    }
}

bool LinuxFileSystem::sameContent(const std::string& first, const std::string& second) {
    const auto firstPath = resolve(first);
    const auto secondPath = resolve(second);
    if (!firstPath || !secondPath)
        return false;
    const UniqueFd a = openWithoutWaiting(*firstPath);
    const UniqueFd b = openWithoutWaiting(*secondPath);
    if (a.get() < 0 || b.get() < 0)
        return false;
    struct stat infoA;
    struct stat infoB;
    if (::fstat(a.get(), &infoA) != 0 || ::fstat(b.get(), &infoB) != 0 || !S_ISREG(infoA.st_mode) ||
        !S_ISREG(infoB.st_mode) || infoA.st_size != infoB.st_size)
        return false;
    if (infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino)
        return true;
    // Cogs are small; the buffers cover most of them in one read each.
    constexpr std::size_t ChunkBytes = 1 << 16;
    const auto bufferA = std::make_unique<char[]>(ChunkBytes);
    const auto bufferB = std::make_unique<char[]>(ChunkBytes);
    for (;;) {
        const ssize_t gotA = readFully(a.get(), bufferA.get(), ChunkBytes);
        const ssize_t gotB = readFully(b.get(), bufferB.get(), ChunkBytes);
        if (gotA < 0 || gotB < 0 || gotA != gotB)
            return false;
        if (gotA == 0)
            return true;
        if (std::memcmp(bufferA.get(), bufferB.get(), static_cast<std::size_t>(gotA)) != 0)
            return false;
    }
}

void LinuxFileSystem::removeOwnLeftovers(const std::string& folder) {
    const auto resolved = resolve(folder.empty() || folder.ends_with('/') ? folder : folder + '/');
    if (!resolved)
        return;
    const DirHandle dir = openDir(*resolved);
    if (!dir)
        return;
    const int fd = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(AtomicReplace::TempPrefix))
            continue;
        // Only plain files and unpack folders are ours: a link of that name is somebody else's.
        struct stat info;
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(info.st_mode)) {
            ::unlinkat(fd, entry->d_name, 0);
        } else if (S_ISDIR(info.st_mode) && name.starts_with(UnpackFolderPrefix)) {
            try {
                removeUnpackFolder(*resolved + entry->d_name);
            } catch (const FileSystemError&) {
                // Tried again at the next start; nothing the player could do about it now.
            }
        }
    }
}
