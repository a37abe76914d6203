#pragma once

#include "core/installs/Install.h"
#include "installs/HomeFolders.h"

#include <vector>

class FileSystem;

// The game as Lutris installs it with its Wine runner, native and Flatpak: pga.db lists the games,
// games/<configpath>.yml holds each one's program, prefix and Wine version (in ~/.config/lutris for
// older Lutris, beside pga.db for newer).
class LutrisInstalls {
public:
    LutrisInstalls(HomeFolders home, FileSystem& files) : m_home(std::move(home)), m_files(files) {}

    std::vector<Install> find() const;

private:
    HomeFolders m_home;
    FileSystem& m_files;
};
