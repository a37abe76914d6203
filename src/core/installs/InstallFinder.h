#pragma once

#include "core/installs/Install.h"

#include <filesystem>
#include <optional>
#include <vector>

// The player's installs of the game, as their stores (and the folder a player picks) tell.
class InstallFinder {
public:
    virtual ~InstallFinder() = default;

    // Every install the stores know of. Never fails: a store that cannot be read is skipped.
    virtual std::vector<Install> findInstalls() = 0;

    // A folder picked by hand as an install: the one a store knows at that folder, else the system's
    // Wine in the prefix the folder sits in. Nothing when the folder holds no game program.
    virtual std::optional<Install> installAt(const std::filesystem::path& folder) = 0;
};
