#include "archive/EntryWriter.h"

#include "linux/FileSystemFailure.h"
#include "linux/RetryingIo.h"
#include "linux/UniqueFd.h"

#include <cerrno>
#include <unistd.h>

EntryWriter::EntryWriter(EntryReader& reader, FolderWriter& folder, const ExtractProgress& progress,
                         std::uint64_t bytesTotal)
    : m_reader(reader), m_folder(folder), m_progress(progress), m_bytesTotal(bytesTotal) {}

bool EntryWriter::write(const std::vector<std::string>& paths) {
    switch (m_reader.entry().kind) {
    case ArchiveEntry::Kind::File:
        return writeFile(paths);
    case ArchiveEntry::Kind::Folder:
        for (const std::string& path : paths)
            m_folder.makeFolders(path);
        return true;
    default:
        // A link could lead a later entry out of the folder, and a device is nothing a mod holds.
        return true;
    }
}

bool EntryWriter::writeFile(const std::vector<std::string>& paths) {
    std::vector<UniqueFd> files;
    files.reserve(paths.size());
    for (const std::string& path : paths)
        files.push_back(m_folder.createFile(path));
    if (!m_progress(paths.front(), m_bytesDone, m_bytesTotal))
        return false;
    // Where the next block goes, the same in every file: a sparse file's blocks skip its holes.
    std::int64_t position = 0;
    std::int64_t written = 0; // the end of the last byte written, short of position after a final hole
    DataBlock block;
    while (m_reader.read(block)) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if ((block.offset != position && ::lseek(files[i].get(), block.offset, SEEK_SET) < 0) ||
                !writeAll(files[i].get(), block.data, block.size))
                fail("Cannot write", m_folder.fullPath(paths[i]), errno);
        }
        position = block.offset + static_cast<std::int64_t>(block.size);
        if (block.size > 0)
            written = position;
        m_bytesDone += block.size;
        if (!m_progress(paths.front(), m_bytesDone, m_bytesTotal))
            return false;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if ((position > written && ::ftruncate(files[i].get(), position) != 0) || files[i].close() != 0)
            fail("Cannot write", m_folder.fullPath(paths[i]), errno);
    }
    return true;
}
