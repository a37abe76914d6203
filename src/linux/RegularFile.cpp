#include "linux/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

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

UniqueFd openRegularFileForReading(const std::string& path) {
    // Without O_NONBLOCK opening a pipe waits for a writer; O_NOCTTY keeps a terminal from becoming
    // the program's own. On a regular file O_NONBLOCK changes nothing.
    UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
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
