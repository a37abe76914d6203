#pragma once

#include "platform/TrayIcon.h"

#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <optional>

// Whether the desktop shows icons through a StatusNotifier host (KDE Plasma, GNOME with the
// AppIndicator extension). Qt then shows the icon there instead of docking it in an XEmbed tray, and
// such hosts report a left click as one activation and never a double click.
bool statusNotifierHostRegistered();

// The reason to pass on for what Qt reports; none for an activation Qt cannot name.
std::optional<TrayIcon::ActivationReason> activationReasonFor(QSystemTrayIcon::ActivationReason reason);

// The icon through QSystemTrayIcon, which docks by itself when a host appears after the icon was
// put up. Qt 6.4 on X11 chooses between a StatusNotifier item and an XEmbed icon once per run, the
// first time an icon is made or anything asks whether a tray is available. With a StatusNotifier
// host then, the item registers again with a panel that restarts; without one, the icon docks in an
// XEmbed tray, also one that starts later, and a StatusNotifier panel started later never sees it.
class QtTrayIcon : public QObject, public TrayIcon {
public:
    // clicksOnly tells whether the host reports single clicks only; it is asked once, when it is
    // first needed, as the answer may take a round trip to the session bus.
    explicit QtTrayIcon(std::function<bool()> clicksOnly = statusNotifierHostRegistered);

    void show(const QIcon& icon, const QString& toolTip, QMenu& menu) override;
    void remove() override;
    void onActivated(Activated handler) override;
    bool hostAvailable() override;
    void whenHostAppears(std::function<void()> then) override;
    bool hostReportsClicksOnly() override;

private:
    void watchHost();

    QSystemTrayIcon* m_icon = nullptr;
    Activated m_activated;
    std::function<void()> m_whenHostAppears;
    std::function<bool()> m_clicksOnly;
    std::optional<bool> m_hostClicksOnly;
    QTimer m_hostWatch;
};
