#include "core/content/CogConflicts.h"

#include "core/GameFolderNames.h"
#include "core/content/WindowsNames.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <exception>
#include <thread>

namespace CogConflicts {

namespace {

std::string packFolder(const GameFolder& gameFolder, const std::string& pack) {
    return gameFolder / GameFolderNames::Cogs + '/' + pack + '/';
}

} // namespace

std::vector<std::string> listPackFiles(FileSystem& files, const GameFolder& gameFolder,
                                       const std::string& pack) {
    return files.listEntries(packFolder(gameFolder, pack), EntryKinds::Files);
}

PackNames::PackNames(const std::vector<std::string>& names) {
    m_keys.reserve(names.size());
    for (const std::string& name : names)
        m_keys.insert(WindowsNames::caseKey(name));
}

bool PackNames::holds(std::string_view name, std::string& scratch) const {
    WindowsNames::caseKeyInto(name, scratch);
    return m_keys.contains(scratch);
}

bool packClashesWith(FileSystem& files, const GameFolder& gameFolder, const std::string& pack,
                     const PackNames& candidate) {
    bool clash = false;
    std::string scratch;
    files.visitEntries(packFolder(gameFolder, pack), EntryKinds::Files,
                       [&](std::string_view name) { clash = clash || candidate.holds(name, scratch); });
    return clash;
}

std::vector<std::string> sharedNames(FileSystem& files, const GameFolder& gameFolder, const std::string& pack,
                                     const std::string& other) {
    const PackNames otherNames(listPackFiles(files, gameFolder, other));
    std::vector<std::string> shared;
    std::string scratch;
    files.visitEntries(packFolder(gameFolder, pack), EntryKinds::Files, [&](std::string_view name) {
        if (otherNames.holds(name, scratch))
            shared.emplace_back(name);
    });
    return shared;
}

namespace {

// The first of the given packs, in the order given, that clashes or cannot be read; packs after it
// are not read.
struct Finding {
    std::size_t index = SIZE_MAX;
    std::exception_ptr failure;
};

Finding firstFinding(FileSystem& files, const GameFolder& gameFolder, const std::vector<Pack>& packs,
                     const std::vector<std::size_t>& indices, const PackNames& candidate) {
    for (const std::size_t index : indices) {
        try {
            if (packClashesWith(files, gameFolder, packs[index].name, candidate))
                return {index, nullptr};
        } catch (...) {
            return {index, std::current_exception()};
        }
    }
    return {};
}

} // namespace

std::optional<std::size_t> firstClash(FileSystem& files, const GameFolder& gameFolder,
                                      const std::vector<Pack>& packs, std::size_t newIndex) {
    if (newIndex >= packs.size())
        return std::nullopt;
    // Reading the folders is most of the work, so two threads share it, each taking every other
    // pack in list order. Each stops at its own first finding; the lower of the two is the first
    // in list order, since every pack before it was read clean by one of them.
    std::vector<std::size_t> shares[2];
    for (std::size_t index = 0; index < packs.size(); ++index) {
        if (index != newIndex && packs[index].ticked)
            shares[(shares[0].size() + shares[1].size()) % 2].push_back(index);
    }
    // With no other pack ticked there is nothing to compare, so nothing is read, not even the new
    // pack: a folder that cannot be read must not stop a tick that can clash with nothing.
    if (shares[0].empty())
        return std::nullopt;
    // The new pack is read once per tick, each other pack at most once.
    const PackNames candidate(listPackFiles(files, gameFolder, packs[newIndex].name));
    if (candidate.empty())
        return std::nullopt;
    Finding second;
    std::thread helper;
    if (!shares[1].empty())
        helper = std::thread([&] { second = firstFinding(files, gameFolder, packs, shares[1], candidate); });
    const Finding first = firstFinding(files, gameFolder, packs, shares[0], candidate);
    if (helper.joinable())
        helper.join();
    const Finding& found = first.index < second.index ? first : second;
    if (found.failure)
        std::rethrow_exception(found.failure);
    if (found.index != SIZE_MAX)
        return found.index;
    return std::nullopt;
}

} // namespace CogConflicts
