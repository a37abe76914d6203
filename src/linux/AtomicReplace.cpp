#include "linux/AtomicReplace.h"

#include "linux/RandomName.h"
#include "linux/RetryingIo.h"
#include "linux/UniqueFd.h"
#include "linux/UnixPaths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicReplace {

namespace {

// mkostemp() would do, but it makes the file 0600 whatever the umask, and a new shortcut should get
// the permissions any new file gets.
int createTemp(const std::string& folder, std::string_view purpose, std::string& tempPath) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath = folder + TempPrefix + std::string(purpose) + '-';
        appendRandomEnding(tempPath, 6);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    tempPath.clear();
    throw Failure(Step::CreateTemp, error, "");
}

// Makes the rename itself survive a crash. The new file is in place either way, so a failure here
// changes nothing the caller could act on.
void syncFolder(const std::string& folder) {
    const UniqueFd fd(::open(openable(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

} // namespace

Failure::Failure(Step step, int error, std::string tempPath)
    : std::runtime_error(std::strerror(error)), m_step(step), m_error(error),
      m_tempPath(std::move(tempPath)) {}

void replace(const std::string& destination, std::string_view purpose, std::optional<mode_t> mode,
             const std::function<void(int fd)>& fill) {
    const std::string folder = folderOf(destination);
    std::string tempPath;
    UniqueFd file(createTemp(folder, purpose, tempPath));
    auto failed = [&tempPath](Step step) { return Failure(step, errno, tempPath); };
    try {
        fill(file.get());
        if (mode && ::fchmod(file.get(), *mode) != 0)
            throw failed(Step::SetPermissions);
        if (::fsync(file.get()) != 0)
            throw failed(Step::Flush);
        // Closing can report a failed write on some file systems.
        if (file.close() != 0)
            throw failed(Step::Flush);
        if (::rename(tempPath.c_str(), destination.c_str()) != 0)
            throw failed(Step::Rename);
    } catch (const Failure& failure) {
        ::unlink(tempPath.c_str());
        if (failure.tempPath().empty()) // thrown by a fill, which does not know the path
            throw Failure(failure.step(), failure.error(), tempPath);
        throw;
    } catch (...) {
        ::unlink(tempPath.c_str());
        throw;
    }
    syncFolder(folder);
}

void replace(const std::string& destination, std::string_view purpose, std::optional<mode_t> mode,
             std::span<const std::uint8_t> content) {
    replace(destination, purpose, mode, [&content](int fd) {
        if (!writeAll(fd, content.data(), content.size()))
            throw Failure(Step::Write, errno, "");
    });
}

} // namespace AtomicReplace
