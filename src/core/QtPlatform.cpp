#include "core/QtPlatform.h"

#include <string_view>

namespace {

constexpr std::string_view X = "xcb";

// Qt takes a list of platforms to try in turn ("xcb;wayland"), each with its options after a colon.
bool isX(std::string_view named) {
    return named.starts_with(X);
}

} // namespace

QtPlatform QtPlatform::choose(int argc, const char* const* argv, const char* variable) {
    // Qt reads --platform as -platform, and a last -platform with no value not at all.
    for (int index = 1; index + 1 < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "-platform" || argument == "--platform")
            return {{}, isX(argv[index + 1])};
    }
    if (variable && *variable)
        return {{}, isX(variable)};
    return {std::string(X), true};
}
