#pragma once

#include "core/installs/InstallFinder.h"
#include "ondemand/ModuleEntries.h"
#include "ondemand/ModuleService.h"

// The stores' installs from oxbrindle-installs.so, loaded with SQLite and yaml-cpp by the first
// search, which waits for the first window. A module that cannot be loaded is logged, and finds
// nothing, as a store that cannot be read does.
class OnDemandInstalls final : public InstallFinder {
public:
    explicit OnDemandInstalls(FileSystem& files,
                              std::vector<std::filesystem::path> folders = ProgramModule::defaultFolders());

    std::vector<Install> findInstalls() override;
    std::optional<Install> installAt(const std::filesystem::path& folder) override;

private:
    InstallFinder* loaded();

    FileSystem& m_files;
    ModuleService<decltype(oxbrindleStoreInstalls)> m_installs;
};
