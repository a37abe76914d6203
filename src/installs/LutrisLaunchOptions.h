#pragma once

#include "core/installs/LaunchOptions.h"

#include <filesystem>

namespace YAML {
class Node;
}

// The launch options a Lutris game's settings hold: its variables (system: env), its DLL overrides
// (wine: overrides, as WINEDLLOVERRIDES), the Esync and Fsync switches (wine: esync, fsync), the
// command run around it (system: prefix_command) and its arguments (game: args). Parts that cannot
// be honoured are left out with a warning naming file.
LaunchOptions lutrisLaunchOptions(const YAML::Node& root, const std::filesystem::path& file);
