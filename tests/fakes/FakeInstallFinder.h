#pragma once

#include "core/installs/InstallFinder.h"

#include <algorithm>

// Installs as the test lists them; a folder not listed is picked by hand, with the system's Wine.
class FakeInstallFinder : public InstallFinder {
public:
    std::vector<Install> findInstalls() override {
        ++searches;
        return installs;
    }

    std::optional<Install> installAt(const std::filesystem::path& folder) override {
        ++searches;
        const auto known = std::find_if(installs.begin(), installs.end(), [&](const Install& install) {
            return (install.folder / "").lexically_normal() == (folder / "").lexically_normal();
        });
        if (known != installs.end())
            return *known;
        Install picked;
        picked.folder = folder;
        return picked;
    }

    std::vector<Install> installs;
    int searches = 0;
};
