// oxbrindle-installs.so, which the binary opens on its first search of the stores.
#include "installs/StoreInstalls.h"
#include "linux/UserFolders.h"
#include "ondemand/ModuleEntries.h"

#include <cstdlib>

extern "C" InstallFinder* oxbrindleStoreInstalls(FileSystem& files) {
    // Where the stores keep their files, as the stores themselves find them.
    return new StoreInstalls(HomeFolders::of(UserFolders::home(), std::getenv("XDG_DATA_HOME"),
                                             std::getenv("XDG_CONFIG_HOME"),
                                             std::getenv("STEAM_EXTRA_COMPAT_TOOLS_PATHS")),
                             files);
}
