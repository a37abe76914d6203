#pragma once

#include <filesystem>

// Where the player's stores keep their files: the home folder and the XDG base folders, as the
// caller read them from its environment.
struct HomeFolders {
    std::filesystem::path home;
    std::filesystem::path dataHome;   // $XDG_DATA_HOME, else ~/.local/share
    std::filesystem::path configHome; // $XDG_CONFIG_HOME, else ~/.config

    // Unset, empty and relative XDG values fall back to the defaults, as the XDG rules say.
    static HomeFolders of(const std::filesystem::path& home, const char* xdgDataHome,
                          const char* xdgConfigHome);
};
