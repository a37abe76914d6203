#pragma once

#include "core/installs/LaunchOptions.h"

#include <filesystem>
#include <string_view>

// The launch options that the account which logged in last set for an app in the Steam client at
// root: config/loginusers.vdf marks that account MostRecent (or, with none marked, gives it the
// newest Timestamp), and its userdata/<account id>/config/localconfig.vdf holds the options. None when any of
// that is missing; options that cannot be honoured are left out with a warning.
LaunchOptions steamLaunchOptions(const std::filesystem::path& root, std::string_view appId);
