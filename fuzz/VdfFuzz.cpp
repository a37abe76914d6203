// Feeds arbitrary bytes to the KeyValues reader, as a player's Steam folder can hold anything. It
// must answer every input with a tree or an error inside the input, keep to its nesting bound,
// and the library list and key lookups must work on whatever it accepted.
#include "installs/Vdf.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

int depthOf(const Vdf::Node& node) {
    int deepest = 0;
    for (const Vdf::Node& child : node.children) {
        if (!child.isBlock && !child.children.empty())
            std::abort();
        if (child.isBlock)
            deepest = std::max(deepest, 1 + depthOf(child));
    }
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Vdf::ParseResult result = Vdf::parse(text);
    if (!result.ok()) {
        if (result.error->message.empty() || result.error->offset > size)
            std::abort();
        return 0;
    }
    if (!result.root.isBlock || depthOf(result.root) > Vdf::MaxDepth)
        std::abort();
    for (const std::string& path : Vdf::libraryPaths(result.root))
        (void)path.size();
    (void)result.root.text(
        {"InstallConfigStore", "Software", "Valve", "Steam", "CompatToolMapping", "32380", "name"});
    (void)result.root.text({"AppState", "installdir"});
    return 0;
}
