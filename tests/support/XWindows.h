#pragma once

#include "support/RunningProgram.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QThread>
#include <functional>

// Looking at and acting on the windows of the X display in DISPLAY, through the command-line tools.
// Window ids are as xdotool prints them, in decimal.
namespace XWindows {

inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

inline QString info(const QString& id) {
    return RunningProgram::tool("xwininfo", {"-id", id});
}
inline bool viewable(const QString& id) {
    return info(id).contains("Map State: IsViewable");
}
inline QString property(const QString& id, const QString& name) {
    return RunningProgram::tool("xprop", {"-id", id, name});
}

// "Normal", "Iconic" (minimised), or empty for a withdrawn (hidden) window.
inline QString wmState(const QString& id) {
    const auto match = QRegularExpression("window state: (\\w+)").match(property(id, "WM_STATE"));
    return match.hasMatch() ? match.captured(1) : QString();
}

// Whether the window manager lists the window among its clients, as its task bar does.
inline bool managed(const QString& id) {
    const QString hex = "0x" + QString::number(id.toULongLong(), 16);
    const QString clients = RunningProgram::tool("xprop", {"-root", "_NET_CLIENT_LIST"});
    return clients.contains(QRegularExpression(QRegularExpression::escape(hex) + "\\b"));
}

inline QSize size(const QString& id) {
    const QString text = info(id);
    const auto width = QRegularExpression("Width: (\\d+)").match(text);
    const auto height = QRegularExpression("Height: (\\d+)").match(text);
    return {width.captured(1).toInt(), height.captured(1).toInt()};
}

// Where the window is on the screen.
inline QRect geometry(const QString& id) {
    const QString text = info(id);
    const auto number = [&](const char* label) {
        return QRegularExpression(QString::fromLatin1(label) + ":\\s+(-?\\d+)")
            .match(text)
            .captured(1)
            .toInt();
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
            number("Height")};
}

inline QStringList programWindows(bool onlyVisible) {
    QStringList arguments = {"search"};
    if (onlyVisible)
        arguments << "--onlyvisible";
    arguments << "--class"
              << "^oxbrindle$";
    return RunningProgram::tool("xdotool", arguments).split('\n', Qt::SkipEmptyParts);
}

// Whether the window lives inside another program's window rather than directly on the desktop.
inline bool embedded(const QString& id) {
    const QString tree = RunningProgram::tool("xwininfo", {"-tree", "-id", id});
    const auto root = QRegularExpression("Root window id: (0x[0-9a-f]+)").match(tree);
    const auto parent = QRegularExpression("Parent window id: (0x[0-9a-f]+)").match(tree);
    return root.hasMatch() && parent.hasMatch() && root.captured(1) != parent.captured(1);
}

// The program's icon once it sits in a notification area: a shown window inside the tray's, which
// unlike the main window's frame is no window the window manager manages.
inline QString dockedTrayIcon(int timeoutMs) {
    QString found;
    waitUntil(
        [&] {
            for (const QString& id : programWindows(true)) {
                if (!size(id).isEmpty() && embedded(id) && !managed(id)) {
                    found = id;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

// The program's open pop-up menu, if one opens within the time: a window straight on the desktop
// that the window manager leaves alone. A tooltip would look the same, but clicks close those.
inline QString popupMenu(int timeoutMs) {
    QString found;
    waitUntil(
        [&] {
            for (const QString& id : programWindows(true))
                if (info(id).contains("Override Redirect State: yes") && !embedded(id)) {
                    found = id;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}

// Clicks the middle of a window count times, fast enough to make a double click of two.
inline void click(const QString& id, int button, int count = 1) {
    const QSize s = size(id);
    RunningProgram::tool("xdotool", {"mousemove", "--window", id, QString::number(s.width() / 2),
                                     QString::number(s.height() / 2), "click", "--repeat",
                                     QString::number(count), "--delay", "80", QString::number(button)});
}

inline void clickAt(const QString& id, QPoint at) {
    RunningProgram::tool("xdotool", {"mousemove", "--window", id, QString::number(at.x()),
                                     QString::number(at.y()), "click", "1"});
}

inline void keys(const QStringList& names) {
    RunningProgram::tool("xdotool", QStringList{"key", "--delay", "60"} + names);
}

// Closes a window as its close box does, through the window manager's Alt+F4.
inline void closeWindow(const QString& id) {
    RunningProgram::tool("xdotool", {"windowactivate", "--sync", id, "key", "--clearmodifiers", "alt+F4"});
}

} // namespace XWindows
