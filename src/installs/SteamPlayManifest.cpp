#include "installs/SteamPlayManifest.h"

#include "installs/AppInfo.h"
#include "installs/Runners.h"
#include "installs/SmallFile.h"
#include "installs/SteamLibrary.h"

#include <algorithm>
#include <string_view>

namespace fs = std::filesystem;

namespace {

bool listsAlias(std::string_view aliases, std::string_view name) {
    while (!aliases.empty()) {
        const std::size_t comma = aliases.find(',');
        if (aliases.substr(0, comma) == name)
            return true;
        aliases = comma == std::string_view::npos ? std::string_view() : aliases.substr(comma + 1);
    }
    return false;
}

const Vdf::Node* entryFor(const Vdf::Node& compatTools, std::string_view name) {
    for (const Vdf::Node& entry : compatTools.children) {
        if (entry.isBlock && (entry.key == name || listsAlias(entry.text({"aliases"}).value_or(""), name)))
            return &entry;
    }
    return nullptr;
}

} // namespace

std::optional<Vdf::Node> steamPlayTools(const fs::path& steamRoot) {
    const fs::path path = steamRoot / "appcache/appinfo.vdf";
    const std::optional<std::string> bytes = readStoreFile(path, AppInfoFileLimit);
    if (!bytes)
        return std::nullopt;
    AppInfo::Result found = AppInfo::findApp(*bytes, AppInfo::SteamPlayManifests);
    if (!found.ok()) {
        warnSkipping(path, found.error);
        return std::nullopt;
    }
    const Vdf::Node* tools = found.app ? found.app->child("appinfo") : nullptr;
    tools = tools ? tools->child("extended") : nullptr;
    tools = tools ? tools->child("compat_tools") : nullptr;
    if (!tools || !tools->isBlock)
        return std::nullopt;
    return *tools;
}

std::optional<ProtonTool> steamPlayTool(const Vdf::Node& compatTools, const std::string& name,
                                        const std::vector<fs::path>& libraries) {
    const Vdf::Node* entry = entryFor(compatTools, name);
    const std::optional<std::string> app = entry ? entry->text({"appid"}) : std::nullopt;
    if (!app || app->empty() ||
        !std::all_of(app->begin(), app->end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    for (const fs::path& library : libraries) {
        const std::optional<fs::path> folder = appFolderIn(library, *app);
        if (!folder)
            continue;
        if (auto wine = Runners::protonWine(*folder))
            return ProtonTool{name, *wine, {}, false};
    }
    return std::nullopt;
}
