#pragma once

#include "platform/TrayIcon.h"

#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <map>
#include <utility>
#include <vector>

// The mouse message that the notification area of Windows sends for what Qt reports as an activation.
// Qt reports presses and double clicks only; anything it cannot name counts as movement.
int mouseMessageFor(QSystemTrayIcon::ActivationReason reason);

// Icons in the desktop's notification area through QSystemTrayIcon, which docks by itself when a host
// appears after the icon was added.
class QtTrayIcon : public QObject, public TrayIcon {
public:
    QtTrayIcon();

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
    QTimer m_hostWatch;
};
