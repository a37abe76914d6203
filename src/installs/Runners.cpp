#include "installs/Runners.h"

#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace Runners {

Runner wine(const fs::path& wine, const fs::path& prefix) {
    Runner runner;
    if (!wine.empty()) {
        runner.wine = wine;
        runner.wineserver = wine.parent_path() / "wineserver";
    }
    runner.prefix = prefix;
    if (!prefix.empty())
        runner.environment.emplace_back("WINEPREFIX", prefix.string());
    return runner;
}

std::optional<fs::path> protonWine(const fs::path& protonFolder) {
    for (const char* build : {"files", "dist"}) {
        const fs::path candidate = protonFolder / build / "bin/wine";
        std::error_code ignored;
        if (fs::is_regular_file(candidate, ignored))
            return candidate;
    }
    return std::nullopt;
}

Runner proton(const fs::path& protonWine, const fs::path& compatData, const fs::path& steamClient) {
    Runner runner = wine(protonWine, compatData / "pfx");
    runner.environment.emplace_back("STEAM_COMPAT_DATA_PATH", compatData.string());
    if (!steamClient.empty())
        runner.environment.emplace_back("STEAM_COMPAT_CLIENT_INSTALL_PATH", steamClient.string());
    return runner;
}

fs::path prefixAround(const fs::path& gameFolder) {
    std::vector<fs::path> components;
    for (const fs::path& component : gameFolder.lexically_normal()) {
        if (!component.empty())
            components.push_back(component);
    }
    // The innermost drive_c with a folder below it counts: the folder drive_c itself is no game
    // folder inside a prefix.
    fs::path prefix;
    fs::path walked;
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        if (components[i] == "drive_c" && i > 0)
            prefix = walked;
        walked /= components[i];
    }
    return prefix;
}

Runner around(const fs::path& gameFolder) {
    return wine({}, prefixAround(gameFolder));
}

} // namespace Runners
