#include "lnk/LnkShortcutFiles.h"

#include "core/shortcut/LnkFile.h"
#include "core/shortcut/LnkLayout.h"
#include "core/shortcut/LnkTarget.h"
#include "core/shortcut/WinePath.h"
#include "linux/AtomicReplace.h"
#include "linux/RegularFile.h"
#include "linux/RetryingIo.h"
#include "linux/UniqueFd.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// Real shortcuts are a few kilobytes, a few hundred with a large property store. Anything bigger is
// not one, and reading it whole would only cost memory.
constexpr off_t MaxShortcutBytes = 4 * 1024 * 1024;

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
std::optional<Lnk::Bytes> readExisting(const std::string& path) {
    const UniqueFd fd = openWithoutWaiting(path);
    if (fd.get() < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw ShortcutError(path, "cannot read the shortcut: " + systemMessage(errno));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        throw ShortcutError(path, "cannot read the shortcut: " + systemMessage(errno));
    if (S_ISDIR(info.st_mode))
        throw ShortcutError(path, "this is a folder, not a shortcut file");
    if (!S_ISREG(info.st_mode))
        throw ShortcutError(path, "this is not a regular file, so it cannot be a shortcut");
    if (info.st_size > MaxShortcutBytes)
        throw ShortcutError(path, "the file there is " + std::to_string(info.st_size) +
                                      " bytes, too large to be a shortcut. Delete or rename it so that a "
                                      "new shortcut can be written.");

    Lnk::Bytes bytes(static_cast<std::size_t>(info.st_size));
    const ssize_t got = readFully(fd.get(), bytes.data(), bytes.size());
    if (got < 0)
        throw ShortcutError(path, "cannot read the shortcut: " + systemMessage(errno));
    // Less when it shrank meanwhile: parse what is there.
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

// What a failed save of the shortcut at path did not manage to do, in the words of a message box.
std::string failedStep(const AtomicReplace::Failure& failure, const std::string& path) {
    switch (failure.step()) {
    case AtomicReplace::Step::CreateTemp: {
        const std::filesystem::path target(path);
        return "cannot create a file in " +
               (target.has_parent_path() ? target.parent_path() : std::filesystem::path(".")).string();
    }
    case AtomicReplace::Step::SetPermissions:
        return "cannot set the permissions of " + failure.tempPath();
    case AtomicReplace::Step::Rename:
        return "cannot replace the file";
    case AtomicReplace::Step::Write:
    case AtomicReplace::Step::Flush:
        break;
    }
    return "cannot write " + failure.tempPath();
}

// The shortcut at path as it is; an empty one when no file is there.
Lnk::LnkFile existing(const std::string& path) {
    if (!endsWithLnk(path))
        throw ShortcutError(path, "a shortcut's name must end in \".lnk\"");
    const auto bytes = readExisting(path);
    if (!bytes)
        return {};
    // A file that is there but does not read as a shortcut is refused rather than replaced: it may be
    // something the player put there, and losing it silently would be worse than a message saying
    // what is wrong and how to clear it.
    Lnk::ParseResult parsed = Lnk::parse(*bytes);
    if (!parsed)
        throw ShortcutError(path, "the file there is not a shortcut this program can read (" +
                                      parsed.error().describe() +
                                      "). Delete or rename it so that a new shortcut can be written.");
    return std::move(parsed).value();
}

std::optional<std::string> linkFolder(const std::string& path) {
    try {
        return WinePath::fromUnix(std::filesystem::absolute(path).parent_path().string());
    } catch (const std::exception&) {
        return std::nullopt; // no relative path then; the absolute target parts still lead there
    }
}

// The bytes of the shortcut at path pointed at launch, the rest of it as it is.
Lnk::Bytes encoded(const std::string& path, const ShortcutLaunch& launch) {
    Lnk::LnkFile link = existing(path);
    if (launch.target.empty())
        throw ShortcutError(path, "cannot save the shortcut: it has no target path");
    if (launch.arguments.empty())
        link.arguments.reset();
    else
        link.arguments = launch.arguments;
    try {
        Lnk::setTarget(link, launch.target, linkFolder(path));
        return Lnk::serialize(link);
    } catch (const Lnk::EncodeError& error) {
        throw ShortcutError(path, std::string("cannot save the shortcut: ") + error.what());
    }
}

void replaceFile(const std::string& path, const Lnk::Bytes& bytes) {
    // The player may have made the shortcut read-only for others, or the like: keep that.
    struct stat old {};
    std::optional<mode_t> mode;
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        mode = old.st_mode & 07777;
    try {
        AtomicReplace::replace(path, "shortcut", mode, bytes);
    } catch (const AtomicReplace::Failure& failure) {
        throw ShortcutError(path, "cannot save the shortcut: " + failedStep(failure, path) + ": " +
                                      systemMessage(failure.error()));
    }
}

} // namespace

void LnkShortcutFiles::check(const std::string& path, const ShortcutLaunch& launch) {
    encoded(path, launch);
}

void LnkShortcutFiles::write(const std::string& path, const ShortcutLaunch& launch) {
    replaceFile(path, encoded(path, launch));
}

std::optional<std::string> LnkShortcutFiles::targetOf(const std::string& path) {
    return Lnk::targetPath(existing(path));
}
