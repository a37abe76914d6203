#include "ui/TrayController.h"

#include "core/Guarded.h"
#include "core/Log.h"
#include "ui/TrayMenu.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <utility>

TrayController::TrayController(TrayIcon& tray, QWidget& window, std::function<TrayMenu&()> menu,
                               UncaughtFailures& failures)
    : m_tray(tray), m_window(window), m_menu(std::move(menu)), m_failures(failures) {
    m_window.installEventFilter(this);
}

TrayController::~TrayController() {
    // The icon outlives the windows; what it reports after this has nowhere to go.
    m_tray.onActivated(nullptr);
}

void TrayController::showIcon() {
    m_tray.onActivated(
        guarded(m_failures, [this](TrayIcon::ActivationReason reason) { onActivated(reason); }));
    m_tray.show(m_window.windowIcon(), QStringLiteral("Oxbrindle"), m_menu().menu());
    m_iconShown = true;
}

void TrayController::removeIcon() {
    if (!m_iconShown)
        return;
    m_tray.remove();
    m_iconShown = false;
}

void TrayController::onActivated(TrayIcon::ActivationReason reason) {
    switch (reason) {
    case TrayIcon::ActivationReason::DoubleClick:
        toggleWindow();
        break;
    case TrayIcon::ActivationReason::Trigger:
        // A host that never reports a double click leaves the single click to stand for it.
        if (m_tray.hostReportsClicksOnly())
            toggleWindow();
        break;
    // The notification area shows the menu at the icon by itself.
    case TrayIcon::ActivationReason::Context:
    case TrayIcon::ActivationReason::MiddleClick:
        break;
    }
}

void TrayController::toggleWindow() {
    if (m_window.isVisible()) {
        m_window.hide();
        return;
    }
    m_window.setWindowState(Qt::WindowNoState);
    m_window.show();
}

void TrayController::hideToTray() {
    if (m_tray.hostAvailable()) {
        m_window.hide();
        return;
    }
    // A second copy ends silently, so a hidden window with no tray icon to bring it back would lock
    // the player out: the taskbar keeps it reachable until a notification area shows up.
    if (!m_window.isMinimized())
        m_window.showMinimized();
    if (m_waitingForHost)
        return;
    qCInfo(lcTray, "No notification area: the window stays on the taskbar until one appears");
    m_waitingForHost = true;
    m_tray.whenHostAppears([controller = QPointer<TrayController>(this)] {
        if (!controller)
            return;
        controller->m_waitingForHost = false;
        // A player who brought the window back meanwhile keeps it.
        if (controller->m_window.isVisible() && controller->m_window.isMinimized())
            controller->m_window.hide();
    });
}

bool TrayController::eventFilter(QObject* watched, QEvent* event) {
    // Queued: a minimise asked for by code shows the window again right after this event, which
    // would undo a hide made here.
    if (watched == &m_window && event->type() == QEvent::WindowStateChange)
        QMetaObject::invokeMethod(this, guarded(m_failures, [this] { onWindowStateChange(); }),
                                  Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void TrayController::onWindowStateChange() {
    if (m_window.isMinimized())
        hideToTray();
}
