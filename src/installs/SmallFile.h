#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// The stores' files are read whole, and only when they are plain files of a sensible size: a store
// folder can hold anything, and a pipe or a device put there must not block or flood the program.
struct SmallFile {
    enum class Outcome { Read, Missing, Refused };
    Outcome outcome = Outcome::Missing;
    std::string bytes;
    std::string problem; // why it was refused, for the log
};

inline constexpr std::size_t StoreFileLimit = 4 * 1024 * 1024;

// Missing when nothing is there (or a folder on the way is missing); Refused for anything that is
// not a regular file, is larger than limit, sits behind a link loop or cannot be read.
SmallFile readSmallFile(const std::filesystem::path& path, std::size_t limit = StoreFileLimit);

// The file's bytes for a store's reader: nothing when it is missing, and nothing with a warning
// naming the file when it is refused.
std::optional<std::string> readStoreFile(const std::filesystem::path& path,
                                         std::size_t limit = StoreFileLimit);

// The warning for a store file that is skipped, and why.
void warnSkipping(const std::filesystem::path& path, const std::string& reason);
