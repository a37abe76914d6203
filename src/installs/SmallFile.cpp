#include "installs/SmallFile.h"

#include "core/Log.h"
#include "core/PathText.h"
#include "linux/RegularFile.h"
#include "linux/RetryingIo.h"
#include "linux/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

SmallFile refused(std::string problem) {
    return {SmallFile::Outcome::Refused, {}, std::move(problem)};
}

} // namespace

SmallFile readSmallFile(const std::filesystem::path& path, std::size_t limit) {
    const UniqueFd file = openWithoutWaiting(path.string());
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

    // Room for one byte more than fstat() reported tells a file that grew while being read; it is then
    // read on, to one byte past the limit at most.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        const ssize_t got = readFully(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0)
            return refused(std::strerror(errno));
        filled += static_cast<std::size_t>(got);
        if (filled > limit)
            return refused("larger than " + std::to_string(limit) + " bytes");
        if (filled < bytes.size())
            break;
        bytes.resize(std::min(limit + 1, bytes.size() + 4096));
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
    qCWarning(lcInstalls).noquote() << "Skipping" << pathText(path.native()) + u':'
                                    << QString::fromStdString(reason);
}
