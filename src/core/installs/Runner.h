#pragma once

#include "core/installs/LaunchOptions.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// What runs the game of one install: a Wine binary with its wineserver, the prefix, the
// environment the store would set, and the player's own launch options from the store. An empty
// wine means the system's Wine, found the way the program finds it anyway.
struct Runner {
    std::filesystem::path wine;
    std::filesystem::path wineserver;
    std::filesystem::path prefix; // empty: Wine's own default prefix
    std::vector<std::pair<std::string, std::string>> environment;
    // Applied after environment (see chooseWine); kept apart so that --diagnose can tell the
    // player's settings from the store's own.
    LaunchOptions launchOptions;

    bool operator==(const Runner&) const = default;
};
