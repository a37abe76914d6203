#include "core/content/CogInstaller.h"

#include "core/Log.h"
#include "platform/FileSystem.h"

#include <exception>

namespace {

// usual: a failure that happens in the normal course, such as no old .cog file to clear, which only
// debug output tells.
template <class Step> void skippingFailure(Step step, bool usual = false) {
    try {
        step();
    } catch (const std::exception& failure) {
        // The launch must not be stopped by a pack it could not install, but the game then runs
        // without it, which the log tells.
        if (usual)
            qCDebug(lcContent, "Cog packs: %s", failure.what());
        else
            qCWarning(lcContent, "Cog packs not fully installed: %s", failure.what());
    }
}

} // namespace

namespace CogInstaller {

void installPacks(FileSystem& files, const std::string& gameFolder,
                  const std::vector<std::string>& tickedPacks) {
    const std::string cogFolder = gameFolder + "Resource/Cog/";
    skippingFailure([&] { files.deleteMatching(cogFolder + "*.cog"); }, true);

    // Without Resource/Cog every copy would fail; the folder is the game's to make, not ours.
    std::unique_ptr<FileSystem::FolderCopies> into;
    skippingFailure([&] { into = files.copiesInto(cogFolder); }, tickedPacks.empty());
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
