#include "installs/StoreInstalls.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// Folders compare as the places they are: links, "." and "..", and a final '/' do not count.
fs::path place(const fs::path& folder) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(folder, error);
    fs::path normal = (error ? folder : canonical).lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

} // namespace

std::vector<Install> StoreInstalls::findInstalls() {
    return m_discovery.discover();
}

std::optional<Install> StoreInstalls::installAt(const fs::path& folder) {
    const fs::path wanted = place(folder);
    const std::vector<Install> installs = findInstalls();
    const auto known = std::find_if(installs.begin(), installs.end(),
                                    [&](const Install& install) { return place(install.folder) == wanted; });
    if (known != installs.end())
        return *known;
    return m_discovery.pickedByHand(folder);
}
