#include "archive/LibArchives.h"

#include "archive/EntryReader.h"
#include "archive/EntryWriter.h"
#include "archive/FolderWriter.h"
#include "archive/Utf8Locale.h"

#include <algorithm>

namespace {

ArchiveListing readListing(const std::string& path) {
    EntryReader reader(path);
    ArchiveListing listing;
    while (reader.next())
        listing.entries.push_back(reader.entry());
    listing.archiveBytes = reader.bytes();
    return listing;
}

// The placements in archive order, which is the only order a compressed stream can be read in.
std::vector<const ArchivePlacement*> inArchiveOrder(const std::vector<ArchivePlacement>& placements,
                                                    const ArchiveListing& listing) {
    std::vector<const ArchivePlacement*> order;
    order.reserve(placements.size());
    for (const ArchivePlacement& placement : placements) {
        if (placement.entry >= listing.entries.size())
            throw ArchiveError("No entry " + std::to_string(placement.entry) +
                               " in the archive to write at '" + placement.path + "'");
        order.push_back(&placement);
    }
    std::stable_sort(order.begin(), order.end(), [](const ArchivePlacement* a, const ArchivePlacement* b) {
        return a->entry < b->entry;
    });
    return order;
}

std::uint64_t bytesOf(const std::vector<const ArchivePlacement*>& order, const ArchiveListing& listing) {
    std::uint64_t bytes = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // An entry placed twice is unpacked once.
        if (i == 0 || order[i]->entry != order[i - 1]->entry)
            bytes += listing.entries[order[i]->entry].size;
    }
    return bytes;
}

} // namespace

ArchiveListing LibArchives::list(const std::string& archivePath) {
    const Utf8Locale utf8;
    return readListing(archivePath);
}

bool LibArchives::extract(const std::string& archivePath, const std::vector<ArchivePlacement>& placements,
                          const std::string& folder, const ExtractProgress& progress) {
    const Utf8Locale utf8;
    // The total for progress comes from the headers, read first: every format here but a
    // compressed tar passes over an entry's data without unpacking it.
    const ArchiveListing listing = readListing(archivePath);
    const std::vector<const ArchivePlacement*> order = inArchiveOrder(placements, listing);
    FolderWriter out(folder);
    EntryReader reader(archivePath);
    EntryWriter writer(reader, out, progress, bytesOf(order, listing));
    std::vector<std::string> paths;
    auto next = order.begin();
    for (std::size_t index = 0; next != order.end(); ++index) {
        if (!reader.next() || reader.entry().name != listing.entries[index].name)
            throw ArchiveError("'" + archivePath + "' changed while it was being unpacked");
        paths.clear();
        for (; next != order.end() && (*next)->entry == index; ++next)
            paths.push_back((*next)->path);
        if (!paths.empty() && !writer.write(paths))
            return false;
    }
    return true;
}
