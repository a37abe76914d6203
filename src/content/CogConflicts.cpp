#include "content/CogConflicts.h"

#include "platform/FileSystem.h"
#include "platform/linux/WindowsNames.h"

namespace CogConflicts {

std::vector<std::string> ListPackFiles(FileSystem& files, const std::string& gameFolder,
                                       const std::string& pack) {
    return files.ListEntries(gameFolder + "Cogs/" + pack + "/", EntryKinds::Files);
}

PackNames::PackNames(const std::vector<std::string>& names) {
    m_keys.reserve(names.size());
    for (const std::string& name : names)
        m_keys.insert(WindowsNames::caseKey(name));
}

bool PackNames::holdsAnyOf(const std::vector<std::string>& names) const {
    if (m_keys.empty())
        return false;
    for (const std::string& name : names) {
        if (m_keys.contains(WindowsNames::caseKey(name)))
            return true;
    }
    return false;
}

bool PackFilesClash(const std::vector<std::string>& others, const PackNames& candidate) {
    return candidate.holdsAnyOf(others);
}

std::optional<std::size_t> FirstClash(FileSystem& files, const std::string& gameFolder,
                                      const std::vector<Pack>& packs, std::size_t newIndex) {
    if (newIndex >= packs.size())
        return std::nullopt;
    // The new pack is read once per tick; each other pack once, and only until the first clash.
    const std::vector<std::string> newFiles = ListPackFiles(files, gameFolder, packs[newIndex].name);
    if (newFiles.empty())
        return std::nullopt;
    const PackNames candidate(newFiles);
    for (std::size_t index = 0; index < packs.size(); ++index) {
        if (index == newIndex || !packs[index].ticked)
            continue;
        if (PackFilesClash(ListPackFiles(files, gameFolder, packs[index].name), candidate))
            return index;
    }
    return std::nullopt;
}

} // namespace CogConflicts
