#pragma once

#include "installs/SmallFile.h"
#include "installs/Vdf.h"

#include <filesystem>
#include <optional>
#include <string_view>

// A Steam store file as KeyValues, or nothing: missing quietly, broken with a warning.
std::optional<Vdf::Node> readVdf(const std::filesystem::path& path, std::size_t limit = StoreFileLimit);

// A library's steamapps folder: "SteamApps" in libraries carried over from Windows, where the
// lower-case one is missing.
std::filesystem::path steamAppsOf(const std::filesystem::path& library);

// The folder below steamapps/common that the library's appmanifest_<appId>.acf names; nothing when
// the library has no manifest for the app or the name would lead out of common/.
std::optional<std::filesystem::path> appFolderIn(const std::filesystem::path& library,
                                                 std::string_view appId);
