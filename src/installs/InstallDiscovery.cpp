#include "installs/InstallDiscovery.h"

#include "core/Log.h"
#include "installs/Folders.h"
#include "installs/GameProgramPath.h"
#include "installs/HeroicInstalls.h"
#include "installs/LutrisInstalls.h"
#include "installs/Runners.h"
#include "installs/SteamInstalls.h"

#include <exception>
#include <string>
#include <unordered_set>

namespace {

// A store reader failing in a way it did not foresee (out of memory in a library) costs that store
// only.
template <class Finder> void addFrom(const Finder& store, const char* name, std::vector<Install>& installs) {
    try {
        for (Install& install : store.find())
            installs.push_back(std::move(install));
    } catch (const std::exception& failure) {
        qCWarning(lcInstalls) << "Skipping" << name << "installs:" << failure.what();
    }
}

// A game folder named by several sources (native and Flatpak Heroic, a store listing it twice,
// two spellings or links to one place) is one install: the first source named keeps it.
std::vector<Install> eachFolderOnce(std::vector<Install> found) {
    std::vector<Install> installs;
    std::unordered_set<std::string> seen;
    for (Install& install : found) {
        const std::optional<std::filesystem::path> place = reachableFolder(install.folder);
        if (seen.insert(place ? place->native() : install.folder.lexically_normal().native()).second)
            installs.push_back(std::move(install));
    }
    return installs;
}

} // namespace

std::vector<Install> InstallDiscovery::discover() const {
    std::vector<Install> installs;
    addFrom(SteamInstalls(m_home, m_files), "Steam", installs);
    addFrom(HeroicInstalls(m_home, m_files), "Heroic", installs);
    addFrom(LutrisInstalls(m_home, m_files), "Lutris", installs);
    return eachFolderOnce(std::move(installs));
}

std::optional<Install> InstallDiscovery::pickedByHand(const std::filesystem::path& folder) const {
    const auto program = findGameProgram(m_files, folder);
    if (!program)
        return std::nullopt;
    return Install{Store::PickedByHand, program->parent_path(), *program, Runners::around(folder)};
}
