#pragma once

#include "platform/Archives.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct archive;
struct archive_entry;

// One piece of an entry's data, valid until the next read.
struct DataBlock {
    const void* data = nullptr;
    std::size_t size = 0;
    std::int64_t offset = 0; // where it goes in the file: blocks of a sparse file leave holes
};

// Walks the entries of what a player hands over, one after another with their data: an archive, a
// folder (read from the disk, links reported and never followed) or a bare .gob, which the game
// reads packed and is installed as it is. Names come out as ArchiveEntry says, relative to the
// folder for a folder. Expects a thread in a UTF-8 locale (Utf8Locale).
class EntryReader {
public:
    // Throws ArchiveError when path is missing, unreadable or not an archive this reads.
    explicit EntryReader(const std::string& path);
    ~EntryReader();
    EntryReader(const EntryReader&) = delete;
    EntryReader& operator=(const EntryReader&) = delete;

    // Moves to the next entry; false past the last. Throws ArchiveError when the archive is
    // damaged or cut short, or its list of entries is encrypted.
    bool next();
    const ArchiveEntry& entry() const { return m_entry; }

    // The next block of the current entry's data; false at its end. Throws ArchiveError when the
    // data is damaged or encrypted.
    bool read(DataBlock& block);

    // The size of the archive file. A folder packs nothing, so its size is that of the files read
    // from it so far: against it, what it unpacks to never looks like a bomb.
    std::uint64_t bytes() const { return m_bytes; }

private:
    enum class Source { Archive, Folder, SingleFile };

    void openArchive();
    void openFromDisk();
    void release();
    std::string nameOf(::archive_entry* entry) const;
    [[noreturn]] void failed(const std::string& doing) const;

    std::string m_path;
    std::string m_shownName; // the path's last part, for messages
    Source m_source = Source::Archive;
    std::uint64_t m_bytes = 0;
    ::archive* m_archive = nullptr;
    ::archive_entry* m_header = nullptr; // the disk reader's, which it fills in place
    ArchiveEntry m_entry;
};
