#pragma once

#include "fakes/FakePlatform.h"

// The real pieces a test puts in place of fakes; what it leaves null stays the fake. The settings
// storage, single instance, message boxes and URL opener always stay fakes: a test must never touch
// the player's settings or lock, pop up a box that waits for a click or open a browser.
struct RealPieces {
    TrayIcon* tray = nullptr;
    HttpClient* http = nullptr;
    KeyState* keys = nullptr;
    Keyboard* keyboard = nullptr;
    const NetAddresses* addresses = nullptr;
    ShortcutFiles* shortcuts = nullptr;
    LaunchProbes* launchProbes = nullptr;
    ShortcutStarter* starter = nullptr;
    GameWindows* windows = nullptr;
};

template <class Piece, class Fake> Piece& realOr(Piece* real, Fake& fake) {
    return real ? *real : static_cast<Piece&>(fake);
}

// fake and the real pieces must outlive the Platform, which holds references to them.
inline Platform mixedPlatform(FakePlatform& fake, const RealPieces& real) {
    return Platform{fake.files,
                    fake.settingsStorage,
                    fake.instance,
                    fake.handOver,
                    fake.boxes,
                    realOr(real.tray, fake.tray),
                    realOr(real.http, fake.http),
                    realOr(real.keys, fake.keys),
                    realOr(real.keyboard, fake.keyboard),
                    fake.urls,
                    realOr(real.addresses, fake.addresses),
                    realOr(real.shortcuts, fake.shortcuts),
                    realOr(real.launchProbes, fake.launchProbes),
                    realOr(real.starter, fake.starter),
                    realOr(real.windows, fake.windows),
                    fake.installs,
                    fake.trash,
                    fake.archives};
}
