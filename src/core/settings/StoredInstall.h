#pragma once

#include "core/installs/Install.h"
#include "core/settings/Settings.h"

// The game folder's install as the settings keep it: its folder, store and runner. The program is
// not kept; a launch looks for it. A settings file that names no store runs the folder alone.
inline Install storedInstall(const Settings& settings) {
    Install install;
    install.folder = settings.gameFolder().path();
    install.store = settings.gameInstallStore().value_or(Store::PickedByHand);
    install.runner = settings.gameRunner();
    return install;
}
