#pragma once

#include <string>

// Plain '/'-separated paths, taken apart without asking the disk.

// Everything up to and including the last '/', or "" for a bare name.
inline std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

inline std::string lastComponent(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// opendir() and open() want "." for the current folder, which folderOf() gives as "".
inline std::string openable(const std::string& folder) {
    return folder.empty() ? "." : folder;
}
