#include "linux/LockFileInstance.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

LockFileInstance::LockFileInstance(std::string lockPath) : m_path(std::move(lockPath)) {}

LockFileInstance::~LockFileInstance() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string LockFileInstance::defaultLockPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return std::string(runtime) + "/oxbrindle.lock";
    const std::string folder = "/tmp/oxbrindle-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    return folder + "/oxbrindle.lock";
}

bool LockFileInstance::anotherCopyRunning() {
    if (m_fd >= 0)
        return false; // this process holds the claim already
    // Without a runtime dir the folder sits under /tmp at a name anyone can take first: one that is
    // not this user's own could hold a lock, or a link, that someone else controls.
    const std::string folder = m_path.substr(0, m_path.rfind('/') + 1);
    struct stat info;
    if (::lstat(folder.empty() ? "." : folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        throw std::runtime_error("The folder '" + folder +
                                 "' for the lock that keeps Oxbrindle to one copy " +
                                 "is not a private folder of this user. Remove it, or set XDG_RUNTIME_DIR.");
    const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw std::runtime_error("Cannot open the lock file '" + m_path + "': " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return true;
        throw std::runtime_error("Cannot lock '" + m_path + "': " + std::strerror(error));
    }
    m_fd = fd;
    return false;
}
