#pragma once

#include "platform/Archives.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// One entry of an archive a test writes: a file with its content, a folder (a name ending in '/'),
// or a link (symbolic, or hard to an earlier entry) to linkTarget.
struct TestEntry {
    TestEntry(std::string entryName, std::string entryContent = {},
              ArchiveEntry::Kind entryKind = ArchiveEntry::Kind::File, std::string entryLinkTarget = {})
        : name(std::move(entryName)), content(std::move(entryContent)), kind(entryKind),
          linkTarget(std::move(entryLinkTarget)) {}

    std::string name; // UTF-8, or any bytes where the format keeps them as they are
    std::string content;
    ArchiveEntry::Kind kind = ArchiveEntry::Kind::File;
    std::string linkTarget;
};

// How the archive is written: libarchive's writer format ("zip", "7zip", "pax", "ustar"), its
// compression ("" or "gzip"), writer options ("zip:hdrcharset=CP437") and, for an encrypted zip,
// a passphrase.
struct TestArchiveFormat {
    std::string format;
    std::string filter;
    std::string options;
    std::string passphrase;
};

// An entry as a test failure shows it.
void PrintTo(const ArchiveEntry& entry, std::ostream* out);

// Writes entries as an archive at file with libarchive's writer, names given in UTF-8.
void writeTestArchive(const std::filesystem::path& file, const TestArchiveFormat& format,
                      const std::vector<TestEntry>& entries);
