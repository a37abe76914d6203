#pragma once

#include "archive/EntryReader.h"
#include "archive/FolderWriter.h"
#include "platform/Archives.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes the entry a reader is at into a folder, block by block as it is unpacked, telling progress
// after each block.
class EntryWriter {
public:
    EntryWriter(EntryReader& reader, FolderWriter& folder, const ExtractProgress& progress,
                std::uint64_t bytesTotal);

    // Writes the current entry at each of paths: a file as a new plain file, a folder as a folder;
    // links and devices never. False when progress cancelled. Throws ArchiveError and
    // FileSystemError.
    bool write(const std::vector<std::string>& paths);

private:
    bool writeFile(const std::vector<std::string>& paths);

    EntryReader& m_reader;
    FolderWriter& m_folder;
    const ExtractProgress& m_progress;
    std::uint64_t m_bytesTotal;
    std::uint64_t m_bytesDone = 0;
};
