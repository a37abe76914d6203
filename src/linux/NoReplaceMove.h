#pragma once

#include "linux/FileSystemFailure.h"
#include "linux/LinuxFileSystem.h"
#include "linux/UnixPaths.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>

// The path a move to destination writes: its folder as on disk, then its last name. Fails when the
// folder is missing or something is at destination already, also in another letter case, which the
// game would take for the same entry.
inline std::string freeMoveTarget(const std::string& destination) {
    const auto folder = LinuxFileSystem::resolve(folderOf(destination));
    if (!folder)
        fail("Cannot move to", destination, ENOENT);
    if (LinuxFileSystem::resolve(*folder + lastComponent(destination)))
        fail("Cannot move to", destination, EEXIST);
    return *folder + lastComponent(destination);
}

// Renames from to target unless something is at target, also when another program creates it
// meanwhile. False where the file system lacks the flag (the caller then claims the name its own
// way); fails, naming destination, on anything else.
inline bool renameWithoutReplacing(const std::string& from, const std::string& target,
                                   const std::string& destination) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        fail("Cannot move to", destination, errno);
    return false;
}
