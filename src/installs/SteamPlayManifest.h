#pragma once

#include "installs/ProtonTools.h"
#include "installs/Vdf.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// appinfo.vdf holds every app the account has seen and grows to tens of megabytes; read whole, it
// is refused beyond this.
inline constexpr std::size_t AppInfoFileLimit = 128 * 1024 * 1024;

// The compat_tools block of the Steam Play manifests in the client's appcache/appinfo.vdf, which
// maps the internal names of Valve's tools (proton_8, proton_experimental) to their apps. Nothing
// when the file is missing; nothing and a warning when it cannot be read.
std::optional<Vdf::Node> steamPlayTools(const std::filesystem::path& steamRoot);

// The tool the manifest lists under name, by its key or among its comma-separated aliases, where
// its app is installed in one of the libraries and holds a Wine.
std::optional<ProtonTool> steamPlayTool(const Vdf::Node& compatTools, const std::string& name,
                                        const std::vector<std::filesystem::path>& libraries);
