#pragma once

#include <filesystem>
#include <vector>

// Where the player's stores keep their files: the home folder and the XDG base folders, as the
// caller read them from its environment.
struct HomeFolders {
    std::filesystem::path home;
    std::filesystem::path dataHome;   // $XDG_DATA_HOME, else ~/.local/share
    std::filesystem::path configHome; // $XDG_CONFIG_HOME, else ~/.config
    // The folders outside a Steam client that Steam reads custom compatibility tools from, those
    // that take precedence first: $STEAM_EXTRA_COMPAT_TOOLS_PATHS, then the system's.
    std::vector<std::filesystem::path> steamCompatToolFolders;

    // Unset, empty and relative XDG values fall back to the defaults, as the XDG rules say.
    // extraCompatToolPaths is $STEAM_EXTRA_COMPAT_TOOLS_PATHS, colon-separated.
    static HomeFolders of(const std::filesystem::path& home, const char* xdgDataHome,
                          const char* xdgConfigHome, const char* extraCompatToolPaths = nullptr);
};
