#pragma once

#include "core/installs/Install.h"
#include "support/TempDir.h"

// An install a store lists in folder, with a runner of its own beside the game.
inline Install installIn(Store store, const TempDir& folder) {
    Install install;
    install.store = store;
    install.folder = folder.path();
    install.program = folder.path() / "jk.exe";
    install.runner = {folder.path() / "runner/bin/wine",
                      folder.path() / "runner/bin/wineserver",
                      folder.path() / "pfx",
                      {{"WINEDLLOVERRIDES", "d3d9=n"}},
                      {}};
    return install;
}
