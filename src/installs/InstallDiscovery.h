#pragma once

#include "core/installs/Install.h"
#include "installs/HomeFolders.h"

#include <filesystem>
#include <optional>
#include <vector>

class FileSystem;

// Every install of the game the player's stores know of, each with what runs it. Reads only the
// stores' small files; a store whose files are missing, broken or unreadable is skipped (with a
// warning in the installs log when a file was there), so discovery itself never fails.
class InstallDiscovery {
public:
    InstallDiscovery(HomeFolders home, FileSystem& files) : m_home(std::move(home)), m_files(files) {}

    // Steam first, then Heroic, then Lutris, each in the order its files list the installs.
    std::vector<Install> discover() const;

    // A folder the player picked: the system's Wine, in the prefix the folder sits in when it is
    // below a drive_c. Nothing when the folder holds no game program.
    std::optional<Install> pickedByHand(const std::filesystem::path& folder) const;

private:
    HomeFolders m_home;
    FileSystem& m_files;
};
