#pragma once

#include <filesystem>
#include <optional>
#include <string>

// A folder on a file system other than the one a test's folder is on, for a TempDir of its own: a
// rename between the two fails with EXDEV, as a move between disks does.
struct AnotherDisk {
    // Nothing when no other file system here takes a new folder.
    std::optional<std::filesystem::path> folder;
    // The folders looked at and why each was passed over, for a skipped test to say.
    std::string passedOver;
};

AnotherDisk findAnotherDisk(const std::filesystem::path& near);
