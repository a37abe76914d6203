#pragma once

#include "core/installs/LaunchOptions.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// A compatibility tool Steam puts in front of a game's command, as the tool's toolmanifest.vdf
// gives it: its program, then its words with the verb filled in.
struct CompatTool {
    std::vector<std::string> command;
    std::filesystem::path manifest; // where the command was read, for a bug report

    bool operator==(const CompatTool&) const = default;
};

// What runs the game of one install: a Wine binary with its wineserver, the prefix, the
// environment the store would set, the player's own launch options from the store, and for Steam the
// tools it runs games through. An empty wine means the system's Wine, found the way the program
// finds it anyway.
struct Runner {
    std::filesystem::path wine;
    std::filesystem::path wineserver;
    std::filesystem::path prefix; // empty: Wine's own default prefix
    std::vector<std::pair<std::string, std::string>> environment;
    // Applied after environment (see chooseWine); kept apart so that --diagnose can tell the
    // player's settings from the store's own.
    LaunchOptions launchOptions;
    // The tools Steam runs the game through, outermost first (the runtime, then Proton's script); the
    // Wine command follows the last one's words. None: the Wine runs bare.
    std::vector<CompatTool> tools = {};

    // Where Proton keeps this game's data, its prefix inside: Proton is handed that folder in
    // STEAM_COMPAT_DATA_PATH, by its launcher and by this runner alike. Empty for a runner that is
    // no Proton's.
    std::string protonData() const {
        for (const auto& [name, value] : environment)
            if (name == "STEAM_COMPAT_DATA_PATH")
                return value;
        return {};
    }

    bool operator==(const Runner&) const = default;
};
