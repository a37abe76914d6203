#pragma once

#include "platform/TrayIcon.h"

#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// Whether the desktop shows icons through a StatusNotifier host (KDE Plasma, GNOME with the
// AppIndicator extension). Qt then shows the icon there instead of docking it in an XEmbed tray, and
// such hosts report a left click as one activation and never a double click.
bool statusNotifierHostRegistered();

// The mouse message that the notification area of Windows sends for what Qt reports as an activation.
// Qt reports presses and double clicks only; anything it cannot name counts as movement. Where the
// host reports single clicks only, a click is what stands for the double click.
int mouseMessageFor(QSystemTrayIcon::ActivationReason reason, bool clicksOnly = false);

// Icons in the desktop's notification area through QSystemTrayIcon, which docks by itself when a host
// appears after the icon was added.
class QtTrayIcon : public QObject, public TrayIcon {
public:
    // clicksOnly tells whether the host reports single clicks only; it is asked at the first click.
    explicit QtTrayIcon(std::function<bool()> clicksOnly = statusNotifierHostRegistered);

    bool notifyIcon(NotifyIconMessage message, const TrayIconData& data) override;
    void setWindowMessages(WindowMessages receiver) override;
    std::uint32_t iconHandle(const QIcon& icon) override;
    bool hostAvailable() override;
    void whenHostAppears(std::function<void()> then) override;

private:
    void apply(QSystemTrayIcon& icon, const TrayIconData& data);
    void watchHost();

    std::map<std::pair<std::uint32_t, std::uint32_t>, QSystemTrayIcon*> m_icons;
    std::vector<QIcon> m_iconHandles;
    WindowMessages m_receiver;
    std::function<void()> m_whenHostAppears;
    std::function<bool()> m_clicksOnly;
    std::optional<bool> m_hostClicksOnly;
    QTimer m_hostWatch;
};
