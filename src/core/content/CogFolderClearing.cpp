#include "core/content/CogFolderClearing.h"

#include "core/GameFolderNames.h"
#include "core/content/WindowsNames.h"
#include "platform/FileSystem.h"

#include <optional>
#include <unordered_map>

namespace CogInstaller {

namespace {

std::vector<std::string> cogFiles(FileSystem& files, const std::string& cogFolder) {
    std::vector<std::string> names = files.listEntries(cogFolder, EntryKinds::Files);
    std::erase_if(names,
                  [](const std::string& name) { return !WindowsNames::matchesPattern(name, "*.cog"); });
    return names;
}

// For each wanted name, keyed as the game tells names apart, the pack files of that name under
// Cogs/. Reading names only, no file is opened: most cogs are found again under one name in one pack.
// A pack that cannot be read offers nothing, so a cog only it could make is kept.
std::unordered_map<std::string, std::vector<std::string>>
packFilesNamed(FileSystem& files, const GameFolder& gameFolder, const std::vector<std::string>& wanted) {
    std::unordered_map<std::string, std::vector<std::string>> found;
    for (const std::string& name : wanted)
        found.try_emplace(WindowsNames::caseKey(name));
    const std::string packRoot = gameFolder / GameFolderNames::Cogs + '/';
    std::vector<std::string> packs;
    try {
        packs = files.listEntries(packRoot, EntryKinds::FilesAndFolders);
    } catch (const FileSystemError&) {
        return found;
    }
    std::string key;
    for (const std::string& pack : packs) {
        const std::string folder = packRoot + pack + "/";
        try {
            files.visitEntries(folder, EntryKinds::Files, [&](std::string_view name) {
                WindowsNames::caseKeyInto(name, key);
                if (const auto slot = found.find(key); slot != found.end())
                    slot->second.push_back(folder + std::string(name));
            });
        } catch (const FileSystemError&) {
        }
    }
    return found;
}

// A new folder beside Resource/Cog named backupName, numbered when that name is taken. The path
// names Resource as it is stored, so that the player can be shown where the folder really is.
std::string makeBackupFolder(FileSystem& files, const GameFolder& gameFolder, const std::string& backupName) {
    const std::vector<std::string> resource =
        files.listEntries(gameFolder / GameFolderNames::Resource, EntryKinds::FilesAndFolders);
    const std::string parent =
        gameFolder / (resource.empty() ? std::string(GameFolderNames::Resource) : resource.front()) + "/";
    for (int number = 1; number < 100; ++number) {
        const std::string name = number == 1 ? backupName : backupName + " (" + std::to_string(number) + ")";
        if (files.kindAt(parent + name) != EntryKind::None)
            continue;
        files.makeFolder(parent + name);
        return parent + name + "/";
    }
    throw FileSystemError("Cannot create folder '" + parent + backupName + "': 99 of that name are there");
}

} // namespace

std::unordered_set<std::string> clearCogFolder(FileSystem& files, const GameFolder& gameFolder,
                                               const std::string& cogFolder, const std::string& backupName,
                                               const Incoming& incoming, Outcome& outcome) {
    std::unordered_set<std::string> kept;
    const std::vector<std::string> cogs = cogFiles(files, cogFolder);
    if (cogs.empty())
        return kept;
    const auto packFiles = packFilesNamed(files, gameFolder, cogs);
    // Said once; then each file that stays for want of it is named.
    std::optional<std::string> noBackupFolder;
    for (const std::string& cog : cogs) {
        try {
            const std::string key = WindowsNames::caseKey(cog);
            // Linux may hold one name in two letter cases; only one of them can be the game's.
            if (const auto coming = incoming.find(key); coming != incoming.end() && !kept.contains(key) &&
                                                        files.sameContent(cogFolder + cog, coming->second)) {
                kept.insert(key);
                continue;
            }
            bool madeByAPack = false;
            for (const std::string& packFile : packFiles.at(key))
                madeByAPack = madeByAPack || files.sameContent(cogFolder + cog, packFile);
            if (madeByAPack) {
                files.deleteFile(cogFolder + cog);
                continue;
            }
            if (outcome.backupFolder.empty() && !noBackupFolder) {
                try {
                    outcome.backupFolder = makeBackupFolder(files, gameFolder, backupName);
                } catch (const FileSystemError& failure) {
                    noBackupFolder = failure.what();
                    outcome.problems.push_back(*noBackupFolder);
                }
            }
            if (noBackupFolder) {
                outcome.problems.push_back(std::string(1, '\'').append(cogFolder).append(cog).append(
                    "' stays: there is no folder to move it into"));
                continue;
            }
            files.moveFile(cogFolder + cog, outcome.backupFolder + cog);
            outcome.movedFiles.push_back(cog);
        } catch (const FileSystemError& failure) {
            outcome.problems.emplace_back(failure.what());
        }
    }
    // Made for a move that then failed: an empty folder would only puzzle the player.
    if (!outcome.backupFolder.empty() && outcome.movedFiles.empty()) {
        try {
            files.removeEmptyFolder(outcome.backupFolder);
            outcome.backupFolder.clear();
        } catch (const FileSystemError&) {
        }
    }
    return kept;
}

} // namespace CogInstaller
