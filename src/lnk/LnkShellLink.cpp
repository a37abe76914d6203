#include "lnk/LnkShellLink.h"

#include "core/shortcut/WinePath.h"
#include "linux/UniqueFd.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// Real shortcuts are a few kilobytes, a few hundred with a large property store. Anything bigger is
// not one, and reading it whole would only cost memory.
constexpr off_t maxShortcutBytes = 4 * 1024 * 1024;

std::string systemMessage(int error) {
    return std::error_code(error, std::generic_category()).message();
}

bool endsWithLnk(const std::string& path) {
    if (path.size() < 4)
        return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return tail == ".lnk";
}

// Nothing when no file is there.
std::optional<lnk::Bytes> readExisting(const std::string& path) {
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw ShellLinkError(path, "cannot read the shortcut: " + systemMessage(errno));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        throw ShellLinkError(path, "cannot read the shortcut: " + systemMessage(errno));
    if (S_ISDIR(info.st_mode))
        throw ShellLinkError(path, "this is a folder, not a shortcut file");
    if (!S_ISREG(info.st_mode))
        throw ShellLinkError(path, "this is not a regular file, so it cannot be a shortcut");
    if (info.st_size > maxShortcutBytes)
        throw ShellLinkError(path, "the file there is " + std::to_string(info.st_size) +
                                       " bytes, too large to be a shortcut. Delete or rename it so that a "
                                       "new shortcut can be written.");

    lnk::Bytes bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw ShellLinkError(path, "cannot read the shortcut: " + systemMessage(errno));
        if (got == 0)
            break; // it shrank meanwhile: parse what is there
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

std::string randomSuffix(std::random_device& random) {
    char text[20];
    std::snprintf(text, sizeof text, "%08x%08x", random(), random());
    return text;
}

// Writes a temporary file beside the target and renames it over the target, so that a crash or a
// full disk leaves either the old shortcut or the new one, never half of one.
void replaceFile(const std::string& path, const lnk::Bytes& bytes) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    auto failure = [&path](const std::string& what, int error) {
        return ShellLinkError(path, "cannot save the shortcut: " + what + ": " + systemMessage(error));
    };

    struct stat old {};
    const bool hadFile = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    std::random_device random;
    std::string tempPath;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        tempPath =
            (folder / ("." + target.filename().string() + "." + randomSuffix(random) + ".tmp")).string();
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            throw failure("cannot create a file in " + folder.string(), errno);
    }
    if (fd < 0)
        throw failure("cannot create a file in " + folder.string(), EEXIST);
    UniqueFd file(fd);

    try {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t wrote = ::write(file.get(), bytes.data() + done, bytes.size() - done);
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote < 0)
                throw failure("cannot write " + tempPath, errno);
            done += static_cast<std::size_t>(wrote);
        }
        // The player may have made the shortcut read-only for others, or the like: keep that.
        if (hadFile && ::fchmod(file.get(), old.st_mode & 07777) != 0)
            throw failure("cannot set the permissions of " + tempPath, errno);
        if (::fsync(file.get()) != 0)
            throw failure("cannot write " + tempPath, errno);
        if (file.close() != 0)
            throw failure("cannot write " + tempPath, errno);
        if (::rename(tempPath.c_str(), path.c_str()) != 0)
            throw failure("cannot replace the file", errno);
    } catch (...) {
        ::unlink(tempPath.c_str());
        throw;
    }

    // Makes the rename itself survive a crash; the file is in place either way, so failures here
    // change nothing the caller could act on.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

} // namespace

std::unique_ptr<ShellLink> LnkShellLinkFactory::open(const std::string& path) {
    return std::make_unique<LnkShellLink>(path);
}

LnkShellLink::LnkShellLink(std::string path) : m_path(std::move(path)) {
    if (!endsWithLnk(m_path))
        throw ShellLinkError(m_path, "a shortcut's name must end in \".lnk\"");
    const auto bytes = readExisting(m_path);
    if (!bytes)
        return;
    // A file that is there but does not read as a shortcut is refused rather than replaced: it may be
    // something the player put there, and losing it silently would be worse than a message saying
    // what is wrong and how to clear it.
    lnk::ParseResult parsed = lnk::parse(*bytes);
    if (!parsed)
        throw ShellLinkError(m_path, "the file there is not a shortcut this program can read (" +
                                         parsed.error().describe() +
                                         "). Delete or rename it so that a new shortcut can be written.");
    m_link = std::move(parsed).value();
    m_targetPath = lnk::targetPath(m_link).value_or("");
}

void LnkShellLink::setArguments(std::string arguments) {
    if (arguments.empty())
        m_link.arguments.reset();
    else
        m_link.arguments = std::move(arguments);
}

void LnkShellLink::setWorkingDirectory(std::string windowsPath) {
    if (windowsPath.empty())
        m_link.workingDir.reset();
    else
        m_link.workingDir = std::move(windowsPath);
}

std::optional<std::string> LnkShellLink::linkFolder() const {
    try {
        return WinePath::fromUnix(std::filesystem::absolute(m_path).parent_path().string());
    } catch (const std::exception&) {
        return std::nullopt; // no relative path then; the absolute target parts still lead there
    }
}

std::pair<lnk::LnkFile, lnk::Bytes> LnkShellLink::encoded() const {
    if (m_targetPath.empty())
        throw ShellLinkError(m_path, "cannot save the shortcut: it has no target path");
    // Work on a copy so that a failed Save leaves this object as it was.
    lnk::LnkFile link = m_link;
    try {
        lnk::setTarget(link, m_targetPath, linkFolder());
        lnk::Bytes bytes = lnk::serialize(link);
        return {std::move(link), std::move(bytes)};
    } catch (const lnk::EncodeError& error) {
        throw ShellLinkError(m_path, std::string("cannot save the shortcut: ") + error.what());
    }
}

void LnkShellLink::save() {
    auto [link, bytes] = encoded();
    replaceFile(m_path, bytes);
    m_link = std::move(link);
}

void LnkShellLink::check() const {
    encoded();
}
