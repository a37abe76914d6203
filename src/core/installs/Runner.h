#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// What runs the game of one install: a Wine binary with its wineserver, the prefix, and the
// environment the store would set. An empty wine means the system's Wine, found the way the
// program finds it anyway.
struct Runner {
    std::filesystem::path wine;
    std::filesystem::path wineserver;
    std::filesystem::path prefix; // empty: Wine's own default prefix
    std::vector<std::pair<std::string, std::string>> environment;

    bool operator==(const Runner&) const = default;
};
