#include "core/content/CogInstaller.h"

#include "core/GameFolderNames.h"
#include "core/content/CogFolderClearing.h"
#include "core/content/WindowsNames.h"
#include "platform/FileSystem.h"

#include <optional>
#include <utility>

namespace CogInstaller {

namespace {

// Makes Resource/Cog when it is missing, as in a game folder fresh from its installer. Nothing when
// it is there or was made; otherwise why no file can go into it.
std::optional<std::string> cogFolderProblem(FileSystem& files, const GameFolder& gameFolder) {
    const std::string resource = gameFolder / GameFolderNames::Resource;
    const std::string cog = gameFolder / GameFolderNames::CogFolder;
    try {
        const EntryKind cogKind = files.kindAt(cog);
        if (cogKind == EntryKind::File)
            return "'" + cog + "' is a file, not a folder: no cog can be installed";
        if (cogKind == EntryKind::Folder)
            return std::nullopt;
        if (files.kindAt(resource) == EntryKind::None)
            files.makeFolder(resource);
        files.makeFolder(cog);
    } catch (const FileSystemError& failure) {
        return failure.what();
    }
    return std::nullopt;
}

} // namespace

Outcome installPacks(FileSystem& files, const GameFolder& gameFolder,
                     const std::vector<std::string>& tickedPacks, const std::string& backupName) {
    Outcome outcome;
    const std::string cogFolder = gameFolder / GameFolderNames::CogFolder + '/';
    files.removeOwnLeftovers(cogFolder);

    // Each pack is read once, before anything changes, so the clearing knows what is coming.
    const std::string packRoot = gameFolder / GameFolderNames::Cogs + '/';
    std::vector<std::pair<std::string, std::vector<std::string>>> packs;
    Incoming incoming;
    for (const std::string& pack : tickedPacks) {
        const std::string packFolder = packRoot + pack + "/";
        try {
            // A pack gone since it was listed, or a plain file in Cogs/, lists as empty.
            if (files.kindAt(packRoot + pack) != EntryKind::Folder)
                throw FileSystemError("Cannot read '" + packFolder + "': no such folder");
            packs.emplace_back(packFolder, files.listEntries(packFolder, EntryKinds::Files));
        } catch (const FileSystemError& failure) {
            outcome.problems.emplace_back(failure.what());
            continue;
        }
        for (const std::string& name : packs.back().second)
            incoming[WindowsNames::caseKey(name)] = packFolder + name;
    }

    std::unordered_set<std::string> inPlace;
    try {
        inPlace = clearCogFolder(files, gameFolder, cogFolder, backupName, incoming, outcome);
    } catch (const FileSystemError& failure) {
        outcome.problems.emplace_back(failure.what());
    }
    if (tickedPacks.empty())
        return outcome;

    if (const auto problem = cogFolderProblem(files, gameFolder)) {
        outcome.problems.push_back(*problem);
        return outcome;
    }
    std::unique_ptr<FileSystem::FolderCopies> into;
    try {
        into = files.copiesInto(cogFolder);
    } catch (const FileSystemError& failure) {
        outcome.problems.emplace_back(failure.what());
        return outcome;
    }
    for (const auto& [packFolder, names] : packs) {
        for (const std::string& name : names) {
            if (inPlace.contains(WindowsNames::caseKey(name)))
                continue;
            try {
                into->copyReplacing(packFolder + name, name);
            } catch (const FileSystemError& failure) {
                // A full disk refuses even a copy of what is there already; that one needed none.
                if (!files.sameContent(packFolder + name, cogFolder + name))
                    outcome.problems.emplace_back(failure.what());
            }
        }
    }
    return outcome;
}

} // namespace CogInstaller
