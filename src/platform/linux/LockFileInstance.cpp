#include "platform/linux/LockFileInstance.h"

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
    const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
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
