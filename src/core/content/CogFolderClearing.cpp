#include "core/content/CogFolderClearing.h"

#include "core/content/CogInstaller.h"
#include "core/content/WindowsNames.h"
#include "platform/FileSystem.h"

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
packFilesNamed(FileSystem& files, const std::string& gameFolder, const std::vector<std::string>& wanted) {
    std::unordered_map<std::string, std::vector<std::string>> found;
    for (const std::string& name : wanted)
        found.try_emplace(WindowsNames::caseKey(name));
    const std::string packRoot = gameFolder + "Cogs/";
    std::vector<std::string> packs;
    try {
        packs = files.listEntries(packRoot, EntryKinds::FilesAndFolders);
    } catch (const FileSystemError&) {
        return found;
    }
    std::string key;
    for (const std::string& pack : packs) {
        if (pack == "." || pack == "..")
            continue;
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

// A new folder beside cogFolder named backupName, numbered when that name is taken.
std::string makeBackupFolder(FileSystem& files, const std::string& cogFolder, const std::string& backupName) {
    std::string parent = cogFolder.substr(0, cogFolder.size() - 1);
    parent.erase(parent.rfind('/') + 1);
    for (int number = 1;; ++number) {
        const std::string name = number == 1 ? backupName : backupName + " (" + std::to_string(number) + ")";
        if (!files.listEntries(parent + name, EntryKinds::FilesAndFolders).empty() && number < 100)
            continue;
        files.makeFolder(parent + name);
        return parent + name + "/";
    }
}

} // namespace

void clearCogFolder(FileSystem& files, const std::string& gameFolder, const std::string& cogFolder,
                    const std::string& backupName, Outcome& outcome) {
    const std::vector<std::string> cogs = cogFiles(files, cogFolder);
    if (cogs.empty())
        return;
    const auto packFiles = packFilesNamed(files, gameFolder, cogs);
    bool noBackupFolder = false;
    const auto keptInPlace = [&](const std::string& cog) {
        outcome.problems.push_back("'" + cogFolder + cog + "' stays: there is no folder to move it into");
    };
    for (const std::string& cog : cogs) {
        try {
            bool madeByAPack = false;
            for (const std::string& packFile : packFiles.at(WindowsNames::caseKey(cog)))
                madeByAPack = madeByAPack || files.sameContent(cogFolder + cog, packFile);
            if (madeByAPack) {
                files.deleteFile(cogFolder + cog);
                continue;
            }
            if (noBackupFolder) {
                keptInPlace(cog);
                continue;
            }
            if (outcome.backupFolder.empty()) {
                // Said once; each file it keeps in place is named after it.
                noBackupFolder = true;
                outcome.backupFolder = makeBackupFolder(files, cogFolder, backupName);
                noBackupFolder = false;
            }
            files.moveFile(cogFolder + cog, outcome.backupFolder + cog);
            outcome.movedFiles.push_back(cog);
        } catch (const FileSystemError& failure) {
            outcome.problems.emplace_back(failure.what());
            if (noBackupFolder)
                keptInPlace(cog);
        }
    }
}

} // namespace CogInstaller
