#pragma once

#include "ui/MainWindow.h"

#include <QApplication>
#include <QList>
#include <stdexcept>
#include <string>

// The main window of the program the test runs, found as the style finds it, so that the program
// needs no accessor for tests. Where a test has made a second program beside one it never started,
// the started one's: the only window shown.
inline MainWindow& theMainWindow() {
    QList<MainWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<MainWindow*>(widget))
            windows << window;
    }
    if (windows.size() > 1)
        windows.removeIf([](const MainWindow* window) { return !window->isVisible(); });
    if (windows.size() != 1)
        throw std::logic_error("not one main window but " + std::to_string(windows.size()));
    return *windows.front();
}
