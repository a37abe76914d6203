#include "linux/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "something else";
}

} // namespace

UniqueFd openWithoutWaiting(const std::string& path) {
    // Without O_NONBLOCK opening a pipe waits for a writer. On a regular file it changes nothing.
    return UniqueFd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
}

UniqueFd openRegularFileForReading(const std::string& path) {
    UniqueFd file = openWithoutWaiting(path);
    struct stat info;
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0)
        throw FileSystemError("Cannot read '" + path + "': " + std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        throw NotARegularFileError("'" + path + "' is " + kindOf(info.st_mode) + ", not a file");
    return file;
}

std::optional<UniqueFd> openRegularFileIfThere(const std::string& path) {
    try {
        return openRegularFileForReading(path);
    } catch (const NotARegularFileError&) {
        throw;
    } catch (const FileSystemError&) {
        return std::nullopt;
    }
}

bool isExecutableFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}
