#include "x11/XDisplayCheck.h"

#include <X11/Xlib.h>
#include <cstdlib>
#include <string_view>

namespace XDisplayCheck {

namespace {

bool isX(std::string_view platform) {
    return platform.empty() || platform.starts_with("xcb");
}

} // namespace

bool usesX(int argc, char** argv) {
    // The argument wins over the variable, as in Qt.
    for (int index = 1; index + 1 < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "-platform" || argument == "--platform")
            return isX(argv[index + 1]);
    }
    const char* variable = std::getenv("QT_QPA_PLATFORM");
    return isX(variable ? variable : "");
}

bool canOpenDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

} // namespace XDisplayCheck
