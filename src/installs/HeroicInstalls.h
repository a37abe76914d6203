#pragma once

#include "core/installs/Install.h"
#include "installs/HomeFolders.h"

#include <vector>

class FileSystem;

// The game as Heroic installs it from GOG, native and Flatpak: gog_store/installed.json lists the
// games, GamesConfig/<appName>.json holds each one's prefix and Wine or Proton.
class HeroicInstalls {
public:
    HeroicInstalls(HomeFolders home, FileSystem& files) : m_home(std::move(home)), m_files(files) {}

    std::vector<Install> find() const;

private:
    HomeFolders m_home;
    FileSystem& m_files;
};
