#pragma once

#include "core/Platform.h"
#include "core/net/Addresses.h"
#include "fakes/FakeContentArchives.h"
#include "fakes/FakeFileHandOver.h"
#include "fakes/FakeGameWindows.h"
#include "fakes/FakeHttpClient.h"
#include "fakes/FakeInstallFinder.h"
#include "fakes/FakeKeyState.h"
#include "fakes/FakeKeyboard.h"
#include "fakes/FakeLaunchProbes.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeSettingsStorage.h"
#include "fakes/FakeShortcutFiles.h"
#include "fakes/FakeShortcutStarter.h"
#include "fakes/FakeSingleInstance.h"
#include "fakes/FakeTrash.h"
#include "fakes/FakeTrayIcon.h"
#include "fakes/FakeUrlOpener.h"
#include "linux/LinuxFileSystem.h"
#include "support/QtPrinters.h"

// Fakes for everything that reaches outside, but the real file system: tests give it small game
// folders in temporary directories.
struct FakePlatform {
    LinuxFileSystem files;
    FakeSettingsStorage settingsStorage;
    FakeSingleInstance instance;
    FakeFileHandOver handOver;
    FakeMessageBoxes boxes;
    FakeTrayIcon tray;
    FakeHttpClient http;
    FakeKeyState keys;
    FakeKeyboard keyboard;
    FakeUrlOpener urls;
    NetAddresses addresses =
        addressesUnder(QStringLiteral("http://site.test/"), QStringLiteral("http://ip.test/"));
    FakeShortcutFiles shortcuts;
    FakeLaunchProbes launchProbes{files};
    FakeShortcutStarter starter;
    FakeGameWindows windows;
    FakeInstallFinder installs;
    FakeTrash trash;
    FakeContentArchives archives;
    Platform platform{files,   settingsStorage, instance, handOver,  boxes,     tray,         http,
                      keys,    keyboard,        urls,     addresses, shortcuts, launchProbes, starter,
                      windows, installs,        trash,    archives};
};
