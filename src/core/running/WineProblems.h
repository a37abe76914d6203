#pragma once

#include "core/installs/Install.h"
#include "core/running/LaunchProbes.h"

#include <filesystem>
#include <string>

// Why the game cannot start with the Wine chosen for it, for the player, each with how to mend it.

// A tool Steam runs the game through is not there or cannot be run.
std::string missingSteamTool(const std::string& tool);

// Proton's prefix for the install has not been made by its launcher yet.
std::string protonPrefixMissing(Store store, const std::filesystem::path& prefix);

// The system's or the player's wine command was not found.
std::string missingWine(const WineLookup& lookup);

// The wine of the store's runner is not there any more.
std::string missingStoresWine(const std::filesystem::path& wine);

// Why the 32-bit Windows program programName cannot run on this Wine; empty for Wine32Bit::Runs.
std::string cannotRun32Bit(Wine32Bit finding, const std::string& programName,
                           const std::filesystem::path& wine);
