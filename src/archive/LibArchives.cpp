#include "archive/LibArchives.h"

#include "archive/EntryReader.h"
#include "archive/EntryWriter.h"
#include "archive/FolderWriter.h"
#include "archive/Utf8Locale.h"

#include <algorithm>

namespace {

// The placements in archive order, which is the only order a compressed stream can be read in.
std::vector<const ArchivePlacement*> inArchiveOrder(const std::vector<ArchivePlacement>& placements) {
    std::vector<const ArchivePlacement*> order;
    order.reserve(placements.size());
    for (const ArchivePlacement& placement : placements)
        order.push_back(&placement);
    std::stable_sort(order.begin(), order.end(), [](const ArchivePlacement* a, const ArchivePlacement* b) {
        return a->entry < b->entry;
    });
    return order;
}

std::uint64_t bytesOf(const std::vector<const ArchivePlacement*>& order) {
    std::uint64_t bytes = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // An entry placed twice is unpacked once.
        if (i == 0 || order[i]->entry != order[i - 1]->entry)
            bytes += order[i]->size;
    }
    return bytes;
}

// Whether the reader is at the entry placement was made for: an archive replaced or rewritten since
// it was listed must not have other entries written under the paths planned for these.
bool isListedEntry(const ArchiveEntry& entry, const ArchivePlacement& placement) {
    return entry.kind == ArchiveEntry::Kind::File && entry.size == placement.size &&
           entryNameKey(entry.name) == placement.nameKey;
}

} // namespace

std::uint64_t LibArchives::readEntries(const std::string& archivePath,
                                       const std::function<void(const ArchiveEntry&)>& each) {
    const Utf8Locale utf8;
    EntryReader reader(archivePath);
    while (reader.next())
        each(reader.entry());
    return reader.bytes();
}

bool LibArchives::extract(const std::string& archivePath, const std::vector<ArchivePlacement>& placements,
                          const std::string& folder, const ExtractProgress& progress) {
    const Utf8Locale utf8;
    // The total for progress is what the listing said, so that the archive is read once here: a
    // compressed tar cannot be passed over without unpacking it.
    const std::vector<const ArchivePlacement*> order = inArchiveOrder(placements);
    FolderWriter out(folder);
    EntryReader reader(archivePath);
    EntryWriter writer(reader, out, progress, bytesOf(order));
    std::vector<std::string> paths;
    auto next = order.begin();
    for (std::size_t index = 0; next != order.end(); ++index) {
        if (!reader.next())
            throw ArchiveError("'" + archivePath + "' changed while it was being unpacked");
        paths.clear();
        for (; next != order.end() && (*next)->entry == index; ++next) {
            if (!isListedEntry(reader.entry(), **next))
                throw ArchiveError("'" + archivePath + "' changed while it was being unpacked");
            paths.push_back((*next)->path);
        }
        if (!paths.empty() && !writer.write(paths))
            return false;
    }
    return true;
}
