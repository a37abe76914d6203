#pragma once

#include "core/installs/Install.h"

#include <filesystem>
#include <optional>

namespace Runners {

// A Wine build with its wineserver beside it (none: the system's Wine) in prefix (none: Wine's
// default). WINEPREFIX is set whenever a prefix is.
Runner wine(const std::filesystem::path& wine, const std::filesystem::path& prefix);

// The Wine inside a Proton folder: files/ in current releases, dist/ in older ones.
std::optional<std::filesystem::path> protonWine(const std::filesystem::path& protonFolder);

// Proton's Wine run as Proton runs it: the prefix is compatData/pfx, and the variables that name
// the compatibility data and the Steam client (when there is one) are set.
Runner proton(const std::filesystem::path& wine, const std::filesystem::path& compatData,
              const std::filesystem::path& steamClient);

// A game folder below <x>/drive_c/ belongs to the prefix <x>; nothing for any other folder.
std::filesystem::path prefixAround(const std::filesystem::path& gameFolder);

// The system's Wine in the prefix around the game folder, for stores that name no runner.
Runner around(const std::filesystem::path& gameFolder);

} // namespace Runners
