#include "linux/FileCopy.h"

#include "linux/AtomicReplace.h"
#include "linux/FileSystemFailure.h"
#include "linux/RegularFile.h"
#include "linux/RetryingIo.h"
#include "linux/UniqueFd.h"
#include "linux/UnixPaths.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Copies the whole of in, from its start, to the end of out.
void copyContent(int in, int out, off_t size, const std::string& source, const std::string& destination) {
    off_t remaining = size;
    while (remaining > 0) {
        const ssize_t copied =
            ::copy_file_range(in, nullptr, out, nullptr, static_cast<std::size_t>(remaining), 0);
        if (copied > 0) {
            remaining -= copied;
            continue;
        }
        if (copied == 0)
            break; // the source shrank while we read it; take what is there
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL)
            fail("Cannot copy to", destination, errno);
        // Some file systems refuse the kernel copy: move the rest by hand.
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = readFully(in, buffer, sizeof buffer);
            if (got < 0)
                fail("Cannot read", source, errno);
            if (got == 0)
                break;
            if (!writeAll(out, buffer, static_cast<std::size_t>(got)))
                fail("Cannot write", destination, errno);
        }
        remaining = 0;
    }
}

// A new name gets a file that has no name until its copy is complete, then is linked in: nothing is
// left behind when the copy fails, and it costs no more directory work than a plain copy. False
// when this route is closed (no O_TMPFILE on this file system, no /proc to link through, or the
// name was taken meanwhile) and nothing was created.
bool copyAsNewFile(int in, const struct stat& info, const std::string& source,
                   const std::string& destination) {
    UniqueFd out(::open(openable(folderOf(destination)).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                        info.st_mode & 0777));
    if (out.get() < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return false;
        fail("Cannot write", destination, errno);
    }
    // The same permissions as a replaced file gets, whatever the umask.
    ::fchmod(out.get(), info.st_mode & 0777);
    copyContent(in, out.get(), info.st_size, source, destination);
    const std::string self = "/proc/self/fd/" + std::to_string(out.get());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, destination.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno == EEXIST || errno == ENOENT)
        return false;
    fail("Cannot write", destination, errno);
}

} // namespace

void copyIntoPlace(const std::string& source, const std::string& destination, bool replacing) {
    const UniqueFd in = openRegularFileForReading(source);
    struct stat info;
    if (::fstat(in.get(), &info) != 0)
        fail("Cannot read", source, errno);

    if (!replacing) {
        if (copyAsNewFile(in.get(), info, source, destination))
            return;
        if (::lseek(in.get(), 0, SEEK_SET) != 0)
            fail("Cannot read", source, errno);
    }

    try {
        AtomicReplace::replace(destination, "copy", info.st_mode & 0777, [&](int out) {
            copyContent(in.get(), out, info.st_size, source, destination);
        });
    } catch (const AtomicReplace::Failure& failure) {
        fail(failure.step() == AtomicReplace::Step::Rename ? "Cannot replace" : "Cannot write", destination,
             failure.error());
    }
}
