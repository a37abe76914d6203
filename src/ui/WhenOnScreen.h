#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

// Runs a function once, right after a window that is being shown has its first frame on screen.
// show() only asks the window system to map the window: the expose that paints it comes later, and
// a call queued straight after show() runs before it. Work that draws nothing in the window and
// blocks the GUI thread (a session bus round trip, reading files) thus waits for the expose, which
// paints and flushes the window before the call queued from it runs.
class WhenOnScreen : public QObject {
public:
    // window has been shown already; the function goes with the window if it has not run by then.
    static void run(QWidget& window, std::function<void()> then);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WhenOnScreen(QWidget& window, std::function<void()> then);
    void runOnce();

    std::function<void()> m_then;
    // A window mapped on another workspace, or iconified by the window manager, is not exposed
    // until the player looks: the work does not wait for that.
    QTimer m_latest;
};
