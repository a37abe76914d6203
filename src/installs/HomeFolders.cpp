#include "installs/HomeFolders.h"

#include <string_view>

namespace {

std::filesystem::path baseFolder(const char* variable, const std::filesystem::path& fallback) {
    if (variable && *variable == '/')
        return variable;
    return fallback;
}

// Steam takes the list's later folders before the earlier ones, and both before the system's.
std::vector<std::filesystem::path> compatToolFolders(const char* extraPaths) {
    std::vector<std::filesystem::path> folders;
    std::string_view rest = extraPaths ? extraPaths : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.rfind(':');
        const std::string_view last = colon == std::string_view::npos ? rest : rest.substr(colon + 1);
        // A relative folder would be read against whatever folder the program runs in.
        if (!last.empty() && last.front() == '/')
            folders.emplace_back(last);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(0, colon);
    }
    folders.emplace_back("/usr/local/share/steam/compatibilitytools.d");
    folders.emplace_back("/usr/share/steam/compatibilitytools.d");
    return folders;
}

} // namespace

HomeFolders HomeFolders::of(const std::filesystem::path& home, const char* xdgDataHome,
                            const char* xdgConfigHome, const char* extraCompatToolPaths) {
    return {home, baseFolder(xdgDataHome, home / ".local/share"), baseFolder(xdgConfigHome, home / ".config"),
            compatToolFolders(extraCompatToolPaths)};
}
