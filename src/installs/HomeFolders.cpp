#include "installs/HomeFolders.h"

namespace {

std::filesystem::path baseFolder(const char* variable, const std::filesystem::path& fallback) {
    if (variable && *variable == '/')
        return variable;
    return fallback;
}

} // namespace

HomeFolders HomeFolders::of(const std::filesystem::path& home, const char* xdgDataHome,
                            const char* xdgConfigHome) {
    return {home, baseFolder(xdgDataHome, home / ".local/share"),
            baseFolder(xdgConfigHome, home / ".config")};
}
