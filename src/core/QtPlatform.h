#pragma once

#include <string>

// Which of Qt's platforms the program runs on. X is the default, on Wayland desktops through
// Xwayland: a Wayland compositor shows Qt no minimised state to hide the window into the tray on,
// and the hotkey, the typing into the game and the game's own window are all X's. A platform the
// player names (-platform, --platform or QT_QPA_PLATFORM) is used as named.
struct QtPlatform {
    // The platform to ask Qt for; empty where the player named one, which Qt then reads itself.
    std::string toAsk;
    // Whether Qt is to connect to an X server.
    bool usesX = false;

    // From the program's arguments, whose -platform wins over the variable as in Qt, and the value
    // of QT_QPA_PLATFORM (null where unset; an empty value names nothing either).
    static QtPlatform choose(int argc, const char* const* argv, const char* variable);
};
