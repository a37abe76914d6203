// Unpacks every file of an archive into a folder with the program's own archive reader, as an install
// from an archive does; bench/extract-archive times it against `bsdtar -xf` on the same archive.
// Usage: ExtractArchive ARCHIVE FOLDER (FOLDER must exist)
#include "archive/LibArchives.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ARCHIVE FOLDER\n", argv[0]);
        return 2;
    }
    const std::string archive = argv[1];
    LibArchives archives;
    try {
        const ArchiveListing listing = archives.list(archive);
        std::vector<ArchivePlacement> placements;
        for (std::size_t i = 0; i < listing.entries.size(); ++i) {
            const ArchiveEntry& entry = listing.entries[i];
            if (entry.kind == ArchiveEntry::Kind::File)
                placements.push_back({i, entry.name, entry.size, entryNameKey(entry.name)});
        }
        std::uint64_t written = 0;
        archives.extract(archive, placements, argv[2],
                         [&](const std::string&, std::uint64_t done, std::uint64_t) {
                             written = done;
                             return true;
                         });
        std::printf("%zu files, %llu bytes\n", placements.size(), static_cast<unsigned long long>(written));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
