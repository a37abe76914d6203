#pragma once

#include "platform/Archives.h"

// Archives read with libarchive: zip (zip64 too), 7z, rar 4 and 5, and tar plain or compressed
// (gzip, bzip2, xz, lzma, lzip, zstd, lz4, compress). A folder is read as if it were an archive of
// its contents, and a bare .gob, which the game reads packed, as an archive of that one file.
// Safe to use from several threads at once.
class LibArchives : public Archives {
public:
    std::uint64_t readEntries(const std::string& archivePath,
                              const std::function<void(const ArchiveEntry&)>& each) override;
    bool extract(const std::string& archivePath, const std::vector<ArchivePlacement>& placements,
                 const std::string& folder, const ExtractProgress& progress) override;
};
