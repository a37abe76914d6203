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

namespace {

// A folder itself, not a link to one, of this user, where no one else can write: a lock or a link
// put there by someone else could otherwise hold the claim, or point the lock file elsewhere.
bool isPrivateFolder(const std::string& folder) {
    struct stat info;
    return ::lstat(folder.empty() ? "." : folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

std::string LockFileInstance::defaultLockPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Some set the variable to a shared folder such as /tmp, which is no better a place for the lock
    // than having no runtime dir at all.
    if (runtime && *runtime && isPrivateFolder(runtime))
        return std::string(runtime) + "/oxbrindle.lock";
    const std::string folder = "/tmp/oxbrindle-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    return folder + "/oxbrindle.lock";
}

bool LockFileInstance::anotherCopyRunning() {
    if (m_lock.get() >= 0)
        return false; // this process holds the claim already
    // The folder under /tmp sits at a name anyone can take first.
    const std::string folder = m_path.substr(0, m_path.rfind('/') + 1);
    if (!isPrivateFolder(folder))
        throw std::runtime_error("The folder '" + folder +
                                 "' for the lock that keeps Oxbrindle to one copy " +
                                 "is not a private folder of this user: another account may have made it, " +
                                 "or opened it to others. Have it removed, or set XDG_RUNTIME_DIR to a " +
                                 "folder that only you can write to.");
    UniqueFd lock(::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (lock.get() < 0)
        throw std::runtime_error("Cannot open the lock file '" + m_path + "': " + std::strerror(errno));
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return true;
        throw std::runtime_error("Cannot lock '" + m_path + "': " + std::strerror(errno));
    }
    m_lock = std::move(lock);
    return false;
}
