#include "ondemand/OnDemandArchives.h"

OnDemandArchives::OnDemandArchives(std::vector<std::filesystem::path> folders)
    : m_archives(std::move(folders), ArchivesModule, ArchivesEntry) {}

std::uint64_t OnDemandArchives::readEntries(const std::string& archivePath,
                                            const std::function<void(const ArchiveEntry&)>& each) {
    return loaded().readEntries(archivePath, each);
}

bool OnDemandArchives::extract(const std::string& archivePath,
                               const std::vector<ArchivePlacement>& placements, const std::string& folder,
                               const ExtractProgress& progress) {
    return loaded().extract(archivePath, placements, folder, progress);
}

Archives& OnDemandArchives::loaded() {
    try {
        return m_archives.get();
    } catch (const ModuleError& failure) {
        throw ArchiveError(std::string("Archives cannot be read: ") + failure.what());
    }
}
