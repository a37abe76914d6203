#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// One entry of a downloaded archive as its reader sees it, before anything is written.
struct ArchiveEntry {
    enum class Kind { File, Folder, SymbolicLink, HardLink, Other };

    // The stored name decoded to UTF-8: from UTF-8 where it is, else from the archive's declared code
    // page, else from CP437 (what old zips were written in). Separators as stored, so that a name
    // with backslashes or a leading '/' can still be told apart and refused.
    std::string name;
    Kind kind = Kind::File;
    std::uint64_t size = 0; // bytes once unpacked; 0 for anything but a file
    bool encrypted = false;
    std::string linkTarget; // for links, as stored

    bool operator==(const ArchiveEntry&) const = default;
};

struct ArchiveListing {
    // In the archive's order; an entry's index is how extract names it.
    std::vector<ArchiveEntry> entries;
    // The archive file's own size, against which the unpacked size is weighed.
    std::uint64_t archiveBytes = 0;
};

// A stand-in for an entry's stored name (as ArchiveEntry::name), so that the unpacking can tell it
// meets the entry that was listed without every name being kept from the listing until then.
constexpr std::uint64_t entryNameKey(std::string_view name) {
    // FNV-1a: no protection against a crafted clash is needed, as a clash only writes an entry that
    // was checked safe under a path that was checked safe.
    std::uint64_t key = 14695981039346656037ULL;
    for (const char c : name)
        key = (key ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return key;
}

// Where one entry goes: a relative path with '/' between its parts, already checked safe. The
// entry's listed size and name key tell the unpacking it still is the entry that was listed.
struct ArchivePlacement {
    std::size_t entry = 0;
    std::string path;
    std::uint64_t size = 0;
    std::uint64_t nameKey = 0;

    bool operator==(const ArchivePlacement&) const = default;
};

// What went wrong with an archive, said for the player: not an archive this program reads, damaged
// or cut short, password-protected, unreadable.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Told as an extraction goes on, from the thread that extracts: the entry being written and the
// bytes written so far of all. Returning false cancels the extraction.
using ExtractProgress =
    std::function<bool(const std::string& entry, std::uint64_t bytesDone, std::uint64_t bytesTotal)>;

// Reads the archives players download. Entries are streamed: neither call holds a whole archive
// or a whole entry in memory.
class Archives {
public:
    virtual ~Archives() = default;

    // Hands each entry of the archive at path to each, one after another in archive order, without
    // unpacking anything, and returns the archive's size (as ArchiveListing::archiveBytes): what a
    // caller keeps of an entry is up to it. Throws ArchiveError.
    virtual std::uint64_t readEntries(const std::string& archivePath,
                                      const std::function<void(const ArchiveEntry&)>& each) = 0;

    // Every entry of the archive at path at once.
    ArchiveListing list(const std::string& archivePath) {
        ArchiveListing listing;
        listing.archiveBytes =
            readEntries(archivePath, [&](const ArchiveEntry& entry) { listing.entries.push_back(entry); });
        return listing;
    }

    // Writes each placed entry as a plain file under folder, an existing folder of this program's,
    // creating the folders between; never writes outside folder and never follows a link. Entries
    // not placed are skipped. Reads the archive once, without listing it again: a placed entry that is
    // no longer the plain file of the name and size listed throws ArchiveError, as does a damaged or
    // password-protected entry; FileSystemError when a file cannot be written. Returns false when
    // progress cancelled. What was written so far stays for the caller to remove.
    virtual bool extract(const std::string& archivePath, const std::vector<ArchivePlacement>& placements,
                         const std::string& folder, const ExtractProgress& progress) = 0;
};
