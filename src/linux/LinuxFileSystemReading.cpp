// Reading what a folder holds: sizes and the start of files, for what the windows show of a mod.

#include "linux/FileSystemFailure.h"
#include "linux/LinuxFileSystem.h"
#include "linux/RegularFile.h"
#include "linux/RetryingIo.h"

#include <cerrno>
#include <sys/stat.h>

std::uint64_t LinuxFileSystem::fileSize(const std::string& path) {
    const auto resolved = resolve(path);
    struct stat info;
    if (!resolved || ::stat(resolved->c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

std::string LinuxFileSystem::readStart(const std::string& path, std::size_t limit) {
    const auto resolved = resolve(path);
    if (!resolved)
        fail("Cannot read", path, ENOENT);
    const UniqueFd file = openRegularFileForReading(*resolved);
    std::string bytes(limit, '\0');
    const ssize_t got = readFully(file.get(), bytes.data(), limit);
    if (got < 0)
        fail("Cannot read", path, errno);
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}
