#include "installs/SteamLibrary.h"

#include "installs/SmallFile.h"

#include <string>
#include <system_error>

namespace fs = std::filesystem;

std::optional<Vdf::Node> readVdf(const fs::path& path, std::size_t limit) {
    const std::optional<std::string> text = readStoreFile(path, limit);
    if (!text)
        return std::nullopt;
    Vdf::ParseResult parsed = Vdf::parse(*text);
    if (!parsed.ok()) {
        warnSkipping(path, parsed.error->message + " at byte " + std::to_string(parsed.error->offset));
        return std::nullopt;
    }
    return std::move(parsed.root);
}

fs::path steamAppsOf(const fs::path& library) {
    fs::path lower = library / "steamapps";
    fs::path windows = library / "SteamApps";
    std::error_code ignored;
    if (!fs::is_directory(lower, ignored) && fs::is_directory(windows, ignored))
        return windows;
    return lower;
}

std::optional<fs::path> appFolderIn(const fs::path& library, std::string_view appId) {
    const fs::path steamApps = steamAppsOf(library);
    const auto manifest = readVdf(steamApps / ("appmanifest_" + std::string(appId) + ".acf"));
    if (!manifest)
        return std::nullopt;
    const auto named = manifest->text({"AppState", "installdir"});
    // The name is one folder inside common/; anything else would lead out of the library.
    if (!named || named->empty() || named->find('/') != std::string::npos || *named == "." || *named == "..")
        return std::nullopt;
    return steamApps / "common" / *named;
}
