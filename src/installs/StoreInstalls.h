#pragma once

#include "core/installs/InstallFinder.h"
#include "installs/InstallDiscovery.h"

// The installs of the player's stores, found afresh at each call.
class StoreInstalls final : public InstallFinder {
public:
    StoreInstalls(HomeFolders home, FileSystem& files) : m_discovery(std::move(home), files) {}

    std::vector<Install> findInstalls() override;
    std::optional<Install> installAt(const std::filesystem::path& folder) override;

private:
    InstallDiscovery m_discovery;
};
