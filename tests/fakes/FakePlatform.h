#pragma once

#include "fakes/FakeGameWindows.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeProgramEnd.h"
#include "fakes/FakeSettingsStore.h"
#include "fakes/FakeShellLink.h"
#include "fakes/FakeShellOpen.h"
#include "fakes/FakeSingleInstance.h"
#include "fakes/FakeTrayIcon.h"
#include "platform/Platform.h"
#include "platform/linux/LinuxFileSystem.h"
#include "support/QtPrinters.h"

// Fakes for everything that reaches outside, but the real file system: tests give it small game
// folders in temporary directories.
struct FakePlatform {
    LinuxFileSystem files;
    FakeSettingsStore store;
    FakeSingleInstance instance;
    FakeMessageBoxes boxes;
    FakeProgramEnd programEnd;
    FakeTrayIcon tray;
    FakeShellLinkFactory links;
    FakeShellOpen shell;
    FakeGameWindows windows;
    Platform platform{files, store, instance, boxes, programEnd, tray, links, shell, windows};
};
