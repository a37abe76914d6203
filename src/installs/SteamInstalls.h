#pragma once

#include "core/installs/Install.h"
#include "installs/HomeFolders.h"

#include <vector>

class FileSystem;

// The game as Steam installs it (app 32380), in every library of every Steam client in the home
// folder: native, Flatpak and Snap. Each install runs on the Proton Steam would choose, in the
// game's compatdata prefix.
class SteamInstalls {
public:
    SteamInstalls(HomeFolders home, FileSystem& files) : m_home(std::move(home)), m_files(files) {}

    std::vector<Install> find() const;

private:
    HomeFolders m_home;
    FileSystem& m_files;
};
