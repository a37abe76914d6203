#include "ondemand/OnDemandInstalls.h"

#include "core/Log.h"

OnDemandInstalls::OnDemandInstalls(FileSystem& files, std::vector<std::filesystem::path> folders)
    : m_files(files), m_installs(std::move(folders), InstallsModule, InstallsEntry) {}

std::vector<Install> OnDemandInstalls::findInstalls() {
    InstallFinder* installs = loaded();
    return installs ? installs->findInstalls() : std::vector<Install>{};
}

std::optional<Install> OnDemandInstalls::installAt(const std::filesystem::path& folder) {
    InstallFinder* installs = loaded();
    return installs ? installs->installAt(folder) : std::nullopt;
}

InstallFinder* OnDemandInstalls::loaded() {
    try {
        return &m_installs.get(m_files);
    } catch (const ModuleError& failure) {
        qCWarning(lcInstalls, "No store can be read: %s", failure.what());
        return nullptr;
    }
}
