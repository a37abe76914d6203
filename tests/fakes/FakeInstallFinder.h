#pragma once

#include "core/installs/InstallFinder.h"
#include "fakes/Gate.h"

#include <algorithm>
#include <atomic>

// Installs as the test lists them; a folder not listed is picked by hand, with the system's Wine.
// Searches may come from another thread: read searches there only once its search has returned.
class FakeInstallFinder : public InstallFinder {
public:
    std::vector<Install> findInstalls() override {
        ++searches;
        slowDisk.passThrough();
        return installs;
    }

    std::optional<Install> installAt(const std::filesystem::path& folder) override {
        ++searches;
        slowDisk.passThrough();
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
    std::atomic<int> searches = 0;
    // Held, searches wait until released, as on a slow disk.
    Gate slowDisk;
};
