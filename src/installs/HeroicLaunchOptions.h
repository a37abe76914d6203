#pragma once

#include "core/installs/LaunchOptions.h"

#include <QJsonObject>
#include <filesystem>

// The launch options a game's settings in Heroic's GamesConfig hold: its variables
// (enviromentOptions, so spelled by Heroic), the Esync and Fsync switches, wrapper commands and
// arguments for the game. Parts that cannot be honoured are left out with a warning naming file.
LaunchOptions heroicLaunchOptions(const QJsonObject& settings, const std::filesystem::path& file);
