#pragma once

#include "platform/TrayIcon.h"

#include <QObject>
#include <functional>

class QWidget;
class TrayMenu;
class UncaughtFailures;

// When the main window goes to the tray and comes back from it. The window goes when the player
// minimises it or a launch hands over to the game, and a double click on the icon toggles it.
class TrayController : public QObject {
    Q_OBJECT
public:
    // menu is asked for when the icon goes up, which hands it to the notification area.
    TrayController(TrayIcon& tray, QWidget& window, std::function<TrayMenu&()> menu,
                   UncaughtFailures& failures);
    ~TrayController() override;

    // The icon is up from the start until the program ends, whatever the window does.
    void showIcon();
    void removeIcon();

    // Takes the window off the screen, to come back through the icon. Without a notification area it
    // minimises instead, and hides once one appears: a hidden window would be lost for good.
    void hideToTray();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onActivated(TrayIcon::ActivationReason reason);
    void toggleWindow();
    void onWindowStateChange();

    TrayIcon& m_tray;
    QWidget& m_window;
    std::function<TrayMenu&()> m_menu;
    UncaughtFailures& m_failures;
    bool m_iconShown = false;
    bool m_waitingForHost = false;
};
