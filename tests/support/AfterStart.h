#pragma once

#include "fakes/FakeTrayIcon.h"

#include <QTest>

// Runs the event loop until what start() leaves for after the main window's first frame has run, of
// which putting up the tray icon is a part. False when it has not run within the time limit.
inline bool waitForTheRestOfTheStart(const FakeTrayIcon& tray) {
    return QTest::qWaitFor([&tray] { return !tray.calls.empty(); });
}
