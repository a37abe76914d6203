#include "qt/QtTrayIcon.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <cstring>

bool statusNotifierHostRegistered() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    ask << QStringLiteral("org.kde.StatusNotifierWatcher")
        << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = bus.call(ask, QDBus::Block, 1000);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
}

int mouseMessageFor(QSystemTrayIcon::ActivationReason reason, bool clicksOnly) {
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
        return MouseMessage::LeftDoubleClick;
    case QSystemTrayIcon::Context:
        return MouseMessage::RightDown;
    case QSystemTrayIcon::Trigger:
        return clicksOnly ? MouseMessage::LeftDoubleClick : MouseMessage::LeftDown;
    case QSystemTrayIcon::MiddleClick:
        return MouseMessage::MiddleDown;
    case QSystemTrayIcon::Unknown:
        break;
    }
    return MouseMessage::Move;
}

QtTrayIcon::QtTrayIcon(std::function<bool()> clicksOnly) : m_clicksOnly(std::move(clicksOnly)) {
    // The selection owner that marks a host is cheap to ask for; nothing tells us when it changes.
    m_hostWatch.setInterval(500);
    QObject::connect(&m_hostWatch, &QTimer::timeout, this, &QtTrayIcon::watchHost);
}

bool QtTrayIcon::notifyIcon(NotifyIconMessage message, const TrayIconData& data) {
    const auto key = std::make_pair(data.window, data.id);
    const auto found = m_icons.find(key);
    switch (message) {
    case NotifyIconMessage::Add: {
        if (found != m_icons.end())
            return false;
        auto* icon = new QSystemTrayIcon(this);
        apply(*icon, data);
        if (data.flags & TrayIconData::HasMessage) {
            const std::uint32_t callback = data.callbackMessage;
            QObject::connect(icon, &QSystemTrayIcon::activated, this,
                             [this, callback](QSystemTrayIcon::ActivationReason reason) {
                                 if (!m_receiver)
                                     return;
                                 // Qt chose the host when it showed the icon; this asks the same
                                 // question, once, when it first matters.
                                 if (reason == QSystemTrayIcon::Trigger && !m_hostClicksOnly)
                                     m_hostClicksOnly = m_clicksOnly();
                                 m_receiver(callback,
                                            mouseMessageFor(reason, m_hostClicksOnly.value_or(false)));
                             });
        }
        m_icons.emplace(key, icon);
        icon->show();
        return true;
    }
    case NotifyIconMessage::Modify:
        if (found == m_icons.end())
            return false;
        apply(*found->second, data);
        return true;
    case NotifyIconMessage::Delete:
        if (found == m_icons.end())
            return false;
        found->second->hide();
        delete found->second;
        m_icons.erase(found);
        return true;
    }
    return false;
}

void QtTrayIcon::apply(QSystemTrayIcon& icon, const TrayIconData& data) {
    if ((data.flags & TrayIconData::HasIcon) && data.icon >= 1 && data.icon <= m_iconHandles.size())
        icon.setIcon(m_iconHandles[data.icon - 1]);
    if (data.flags & TrayIconData::HasTip)
        icon.setToolTip(
            QString::fromLatin1(data.tip, static_cast<qsizetype>(strnlen(data.tip, sizeof data.tip))));
}

void QtTrayIcon::setWindowMessages(WindowMessages receiver) {
    m_receiver = std::move(receiver);
}

std::uint32_t QtTrayIcon::iconHandle(const QIcon& icon) {
    m_iconHandles.push_back(icon);
    return static_cast<std::uint32_t>(m_iconHandles.size());
}

bool QtTrayIcon::hostAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIcon::whenHostAppears(std::function<void()> then) {
    m_whenHostAppears = std::move(then);
    m_hostWatch.start();
}

void QtTrayIcon::watchHost() {
    if (!hostAvailable())
        return;
    m_hostWatch.stop();
    // Taken out first: what it runs may wait for the next host.
    auto then = std::exchange(m_whenHostAppears, nullptr);
    if (then)
        then();
}
