#pragma once

#include "fakes/FakeTrayIcon.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// Runs the event loop until what start() leaves for after the main window's first frame has run: the
// tray icon is up, and the stores' installs, searched on a thread of their own, have been acted on.
// False when it has not run within the time limit.
inline bool waitForTheRestOfTheStart(const FakeTrayIcon& tray) {
    const auto searching = [] {
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (window->findChild<QObject*>(QStringLiteral("storeSearch"), Qt::FindDirectChildrenOnly))
                return true;
        }
        return false;
    };
    return QTest::qWaitFor([&] { return !tray.calls.empty() && !searching(); });
}
