#include "content/CogConflicts.h"

#include "platform/FileSystem.h"
#include "platform/linux/WindowsNames.h"

namespace CogConflicts {

namespace {

std::string packFolder(const std::string& gameFolder, const std::string& pack) {
    return gameFolder + "Cogs/" + pack + "/";
}

} // namespace

std::vector<std::string> ListPackFiles(FileSystem& files, const std::string& gameFolder,
                                       const std::string& pack) {
    return files.ListEntries(packFolder(gameFolder, pack), EntryKinds::Files);
}

PackNames::PackNames(const std::vector<std::string>& names) {
    m_keys.reserve(names.size());
    for (const std::string& name : names)
        m_keys.insert(WindowsNames::caseKey(name));
}

bool PackNames::holds(std::string_view name) const {
    WindowsNames::caseKeyInto(name, m_lookup);
    return m_keys.contains(m_lookup);
}

bool PackClashesWith(FileSystem& files, const std::string& gameFolder, const std::string& pack,
                     const PackNames& candidate) {
    bool clash = false;
    files.VisitEntries(packFolder(gameFolder, pack), EntryKinds::Files,
                       [&](std::string_view name) { clash = clash || candidate.holds(name); });
    return clash;
}

std::optional<std::size_t> FirstClash(FileSystem& files, const std::string& gameFolder,
                                      const std::vector<Pack>& packs, std::size_t newIndex) {
    if (newIndex >= packs.size())
        return std::nullopt;
    // The new pack is read once per tick; each other pack once, and only until the first clash.
    const PackNames candidate(ListPackFiles(files, gameFolder, packs[newIndex].name));
    if (candidate.empty())
        return std::nullopt;
    for (std::size_t index = 0; index < packs.size(); ++index) {
        if (index == newIndex || !packs[index].ticked)
            continue;
        if (PackClashesWith(files, gameFolder, packs[index].name, candidate))
            return index;
    }
    return std::nullopt;
}

} // namespace CogConflicts
