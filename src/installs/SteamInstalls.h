#pragma once

#include "core/installs/Install.h"
#include "installs/HomeFolders.h"

#include <vector>

// The game as Steam installs it (app 32380), in every library of every Steam client in the home
// folder: native, Flatpak and Snap. Each install runs on the Proton Steam would choose, in the
// game's compatdata prefix.
class SteamInstalls {
public:
    explicit SteamInstalls(HomeFolders home) : m_home(std::move(home)) {}

    std::vector<Install> find() const;

private:
    HomeFolders m_home;
};
