#pragma once

#include "fakes/FakeFileSystem.h"
#include "platform/Archives.h"

#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Archives held as listings. Extracting writes each placed entry into a FakeFileSystem as a file
// whose content is the entry's stored name, so a test can tell which entry landed where.
class FakeArchives : public Archives {
public:
    explicit FakeArchives(FakeFileSystem& files) : m_files(files) {}

    std::uint64_t readEntries(const std::string& archivePath,
                              const std::function<void(const ArchiveEntry&)>& each) override {
        const ArchiveListing& listing = listingOf(archivePath);
        for (const ArchiveEntry& entry : listing.entries)
            each(entry);
        return listing.archiveBytes;
    }

    bool extract(const std::string& archivePath, const std::vector<ArchivePlacement>& placements,
                 const std::string& folder, const ExtractProgress& progress) override {
        const ArchiveListing& listing = listingOf(archivePath);
        extractedInto.push_back(folder);
        std::uint64_t total = 0;
        for (const ArchivePlacement& placement : placements)
            total += listing.entries.at(placement.entry).size;
        std::uint64_t done = 0;
        for (std::size_t i = 0; i < placements.size() && i < writeAtMost; ++i) {
            if (failAfter && i == *failAfter)
                throw ArchiveError("damaged");
            const ArchiveEntry& entry = listing.entries.at(placements[i].entry);
            m_files.addFile(folder + "/" + placements[i].path, entry.name);
            done += entry.size + unlistedBytes;
            if (progress && !progress(entry.name, done, total))
                return false;
        }
        return true;
    }

    std::map<std::string, ArchiveListing> archives;
    // The folders extract was asked to write into, in order.
    std::vector<std::string> extractedInto;
    // Throws ArchiveError before writing the placement of this index.
    std::optional<std::size_t> failAfter;
    // Stops quietly, as if complete, after this many placements.
    std::size_t writeAtMost = std::numeric_limits<std::size_t>::max();
    // Bytes each entry writes beyond the size its listing gave.
    std::uint64_t unlistedBytes = 0;

private:
    const ArchiveListing& listingOf(const std::string& archivePath) const {
        const auto found = archives.find(archivePath);
        if (found == archives.end())
            throw ArchiveError("not an archive");
        return found->second;
    }

    FakeFileSystem& m_files;
};
