#include "installs/SmallFile.h"

#include "core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SmallFile refused(std::string problem) {
    return {SmallFile::Outcome::Refused, {}, std::move(problem)};
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

SmallFile readSmallFile(const std::filesystem::path& path, std::size_t limit) {
    // Non-blocking, so that opening a pipe with no writer returns at once and is then refused.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return refused(std::strerror(errno));
    }
    struct stat info;
    if (::fstat(file.get(), &info) != 0)
        return refused(std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return refused("not a regular file");
    if (static_cast<std::size_t>(info.st_size) > limit)
        return refused("larger than " + std::to_string(limit) + " bytes");

    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t filled = 0;
    for (;;) {
        // One byte past the limit tells a file that grew while being read.
        if (filled == bytes.size())
            bytes.resize(std::min(limit + 1, bytes.size() + 4096));
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return refused(std::strerror(errno));
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
        if (filled > limit)
            return refused("larger than " + std::to_string(limit) + " bytes");
    }
    bytes.resize(filled);
    return {SmallFile::Outcome::Read, std::move(bytes), {}};
}

std::optional<std::string> readStoreFile(const std::filesystem::path& path, std::size_t limit) {
    SmallFile file = readSmallFile(path, limit);
    if (file.outcome == SmallFile::Outcome::Refused)
        warnSkipping(path, file.problem);
    if (file.outcome != SmallFile::Outcome::Read)
        return std::nullopt;
    return std::move(file.bytes);
}

void warnSkipping(const std::filesystem::path& path, const std::string& reason) {
    qCWarning(lcInstalls).noquote() << "Skipping" << QString::fromStdString(path.string()) + ":"
                                    << QString::fromStdString(reason);
}
