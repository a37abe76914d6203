#include "archive/FolderWriter.h"

#include "linux/FileSystemFailure.h"
#include "platform/Archives.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The parts of a relative path, checked again here although the plan checked them: this is the
// last place before the disk.
std::vector<std::string> partsOf(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash - start));
        const std::string& part = parts.back();
        if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string::npos)
            throw ArchiveError("Refusing to write '" + path + "': not a plain path inside the folder");
        if (slash == std::string::npos)
            return parts;
        start = slash + 1;
    }
}

// The folder name below parent, made when missing; a link or a file there fails.
UniqueFd enterFolder(int parent, const std::string& name, const std::string& shownPath) {
    if (::mkdirat(parent, name.c_str(), 0755) != 0 && errno != EEXIST)
        fail("Cannot create folder", shownPath, errno);
    UniqueFd folder(::openat(parent, name.c_str(), FolderFlags));
    if (folder.get() < 0)
        fail("Cannot create folder", shownPath, errno == ELOOP ? ENOTDIR : errno);
    return folder;
}

} // namespace

FolderWriter::FolderWriter(const std::string& folder)
    : m_folder(folder.ends_with('/') ? folder : folder + "/"), m_root(::open(m_folder.c_str(), FolderFlags)) {
    if (m_root.get() < 0)
        fail("Cannot open folder", m_folder, errno);
}

int FolderWriter::parentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return m_root.get();
    const std::string parent = path.substr(0, slash);
    if (m_lastParentFd.get() >= 0 && parent == m_lastParent)
        return m_lastParentFd.get();
    UniqueFd current;
    std::string walked;
    for (const std::string& part : partsOf(parent)) {
        walked += walked.empty() ? part : "/" + part;
        current = enterFolder(current.get() >= 0 ? current.get() : m_root.get(), part, fullPath(walked));
    }
    m_lastParent = parent;
    m_lastParentFd = std::move(current);
    return m_lastParentFd.get();
}

UniqueFd FolderWriter::createFile(const std::string& path) {
    const std::vector<std::string> parts = partsOf(path);
    const int parent = parentOf(path);
    // O_EXCL: whatever stands there already, file or link, stays as it is.
    UniqueFd file(
        ::openat(parent, parts.back().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.get() < 0)
        fail("Cannot write", fullPath(path), errno);
    return file;
}

void FolderWriter::makeFolders(const std::string& path) {
    const std::vector<std::string> parts = partsOf(path);
    const int parent = parentOf(path);
    enterFolder(parent, parts.back(), fullPath(path));
}
