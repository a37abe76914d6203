#include "core/content/CogInstaller.h"

#include "platform/FileSystem.h"

#include <exception>

namespace {

template <class Step> void skippingFailure(Step step) {
    try {
        step();
    } catch (const std::exception&) {
        // The launch must not be stopped by a pack it could not install.
    }
}

} // namespace

namespace CogInstaller {

void installPacks(FileSystem& files, const std::string& gameFolder,
                  const std::vector<std::string>& tickedPacks) {
    const std::string cogFolder = gameFolder + "Resource/Cog/";
    skippingFailure([&] { files.deleteMatching(cogFolder + "*.cog"); });

    // Without Resource/Cog every copy would fail; the folder is the game's to make, not ours.
    std::unique_ptr<FileSystem::FolderCopies> into;
    skippingFailure([&] { into = files.copiesInto(cogFolder); });
    if (!into)
        return;

    const std::string packRoot = gameFolder + "Cogs/";
    for (const std::string& pack : tickedPacks) {
        const std::string packFolder = packRoot + pack + "/";
        std::vector<std::string> names;
        skippingFailure([&] { names = files.listEntries(packFolder, EntryKinds::Files); });
        for (const std::string& name : names)
            skippingFailure([&] { into->copyReplacing(packFolder + name, name); });
    }
}

} // namespace CogInstaller
