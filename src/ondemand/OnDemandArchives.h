#pragma once

#include "ondemand/ModuleEntries.h"
#include "ondemand/ModuleService.h"
#include "platform/Archives.h"

// The archives reader of oxbrindle-archives.so, loaded with libarchive by the first archive read.
class OnDemandArchives final : public Archives {
public:
    explicit OnDemandArchives(std::vector<std::filesystem::path> folders = ProgramModule::defaultFolders());

    // Throw ArchiveError, too, when the module cannot be loaded.
    std::uint64_t readEntries(const std::string& archivePath,
                              const std::function<void(const ArchiveEntry&)>& each) override;
    bool extract(const std::string& archivePath, const std::vector<ArchivePlacement>& placements,
                 const std::string& folder, const ExtractProgress& progress) override;

private:
    Archives& loaded();

    ModuleService<decltype(oxbrindleArchives)> m_archives;
};
