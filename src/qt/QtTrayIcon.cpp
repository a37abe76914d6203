#include "qt/QtTrayIcon.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <utility>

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

std::optional<TrayIcon::ActivationReason> activationReasonFor(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        return TrayIcon::ActivationReason::Trigger;
    case QSystemTrayIcon::DoubleClick:
        return TrayIcon::ActivationReason::DoubleClick;
    case QSystemTrayIcon::Context:
        return TrayIcon::ActivationReason::Context;
    case QSystemTrayIcon::MiddleClick:
        return TrayIcon::ActivationReason::MiddleClick;
    case QSystemTrayIcon::Unknown:
        break;
    }
    return std::nullopt;
}

QtTrayIcon::QtTrayIcon(std::function<bool()> clicksOnly) : m_clicksOnly(std::move(clicksOnly)) {
    // The selection owner that marks a host is cheap to ask for; nothing tells us when it changes.
    m_hostWatch.setInterval(500);
    QObject::connect(&m_hostWatch, &QTimer::timeout, this, &QtTrayIcon::watchHost);
}

void QtTrayIcon::show(const QIcon& icon, const QString& toolTip, QMenu& menu) {
    if (!m_icon) {
        m_icon = new QSystemTrayIcon(this);
        QObject::connect(m_icon, &QSystemTrayIcon::activated, this,
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             const auto known = activationReasonFor(reason);
                             if (known && m_activated)
                                 m_activated(*known);
                         });
    }
    m_icon->setIcon(icon);
    m_icon->setToolTip(toolTip);
    // Qt pops the menu up itself at a right click on an XEmbed icon, and exports it over DBusMenu
    // for a StatusNotifier host to draw.
    m_icon->setContextMenu(&menu);
    m_icon->show();
}

void QtTrayIcon::remove() {
    if (!m_icon)
        return;
    // The menu's Exit removes the icon from inside a call the host made on the icon's own bus
    // connection, or from the menu Qt popped up at the icon's click: the icon goes when control is
    // back in the event loop, or when the loop has ended. What it reports meanwhile goes nowhere.
    QSystemTrayIcon* icon = std::exchange(m_icon, nullptr);
    icon->disconnect(this);
    icon->setParent(nullptr);
    icon->deleteLater();
}

void QtTrayIcon::onActivated(Activated handler) {
    m_activated = std::move(handler);
}

bool QtTrayIcon::hostAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIcon::whenHostAppears(std::function<void()> then) {
    m_whenHostAppears = std::move(then);
    m_hostWatch.start();
}

bool QtTrayIcon::hostReportsClicksOnly() {
    // Qt chose the host when it showed the icon; this asks the same question, once.
    if (!m_hostClicksOnly)
        m_hostClicksOnly = m_clicksOnly();
    return *m_hostClicksOnly;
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
