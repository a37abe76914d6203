#include "ui/WhenOnScreen.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

void WhenOnScreen::run(QWidget& window, std::function<void()> then) {
    new WhenOnScreen(window, std::move(then));
}

WhenOnScreen::WhenOnScreen(QWidget& window, std::function<void()> then)
    : QObject(&window), m_then(std::move(then)) {
    m_latest.setSingleShot(true);
    connect(&m_latest, &QTimer::timeout, this, &WhenOnScreen::runOnce);
    m_latest.start(1000);
    // The expose goes to the native window, not to the widget.
    if (QWindow* native = window.windowHandle())
        native->installEventFilter(this);
}

bool WhenOnScreen::eventFilter(QObject* watched, QEvent* event) {
    // Seen before the window handles it: the call queued here runs once the window has painted and
    // flushed its first frame.
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
        watched->removeEventFilter(this);
        m_latest.stop();
        QMetaObject::invokeMethod(this, &WhenOnScreen::runOnce, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void WhenOnScreen::runOnce() {
    if (!m_then)
        return;
    // Taken out first: the function may run an event loop, in which a second expose would come.
    const std::function<void()> then = std::exchange(m_then, nullptr);
    deleteLater();
    then();
}
