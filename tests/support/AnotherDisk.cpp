#include "support/AnotherDisk.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Where a machine usually has a file system of its own that anyone may write to: tmpfs for shared
// memory and for the user's session, and the temporary folders, which are often apart from the disk
// of the build.
std::vector<std::filesystem::path> candidates() {
    std::vector<std::filesystem::path> folders{"/dev/shm", "/run/user/" + std::to_string(::getuid()), "/tmp",
                                               "/var/tmp", OXB_BUILD_DIR};
    if (const char* home = std::getenv("HOME"))
        folders.emplace_back(home);
    return folders;
}

// Why folder cannot hold the test's folder; empty when it can. A file system mounted read-only, or
// one the user may not write to, is of no use to a test, so a folder is made and removed there.
std::string unfitBecause(const std::filesystem::path& folder, dev_t nearDevice) {
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0)
        return std::strerror(errno);
    if (!S_ISDIR(info.st_mode))
        return "not a folder";
    if (info.st_dev == nearDevice)
        return "the same file system";
    std::string probe = (folder / "oxbrindle-probe-XXXXXX").string();
    if (!::mkdtemp(probe.data()))
        return std::strerror(errno);
    ::rmdir(probe.c_str());
    return {};
}

} // namespace

AnotherDisk findAnotherDisk(const std::filesystem::path& near) {
    AnotherDisk found;
    struct stat nearInfo;
    if (::stat(near.c_str(), &nearInfo) != 0) {
        found.passedOver = near.string() + ": " + std::strerror(errno);
        return found;
    }
    for (const std::filesystem::path& folder : candidates()) {
        const std::string why = unfitBecause(folder, nearInfo.st_dev);
        if (why.empty()) {
            found.folder = folder;
            return found;
        }
        found.passedOver += (found.passedOver.empty() ? "" : "; ") + folder.string() + ": " + why;
    }
    return found;
}
