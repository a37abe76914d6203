// Feeds arbitrary bytes to the appinfo.vdf reader, as a player's Steam folder can hold anything.
// It must answer every input with an entry or an error (never both), keep to its nesting bound,
// and never build more than its budget allows.
#include "installs/AppInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

int depthOf(const Vdf::Node& node, std::size_t& nodes) {
    int deepest = 0;
    for (const Vdf::Node& child : node.children) {
        ++nodes;
        if (!child.isBlock && !child.children.empty())
            std::abort();
        if (child.isBlock)
            deepest = std::max(deepest, 1 + depthOf(child, nodes));
    }
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    for (std::uint32_t app : {AppInfo::SteamPlayManifests, std::uint32_t{10}}) {
        const AppInfo::Result result = AppInfo::findApp(file, app);
        if (!result.ok() && result.app)
            std::abort();
        if (!result.app)
            continue;
        std::size_t nodes = 0;
        if (!result.app->isBlock || depthOf(*result.app, nodes) > AppInfo::MaxDepth ||
            nodes > AppInfo::MaxNodes)
            std::abort();
        (void)result.app->text({"appinfo", "extended", "compat_tools", "proton_9", "appid"});
    }
    return 0;
}
