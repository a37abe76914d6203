#include "qt/DBusFileHandOver.h"

#include "core/Log.h"
#include "qt/FreedesktopApplication.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QThread>
#include <QUrl>
#include <utility>

namespace {

const QString ApplicationInterface = QStringLiteral("org.freedesktop.Application");

// How long a second copy waits for the running copy to appear on the bus: it claims its name once
// its window is on screen, so two copies started together (two archives opened at once from a
// file manager) find the first one's name missing for a moment.
constexpr int ClaimWaitMs = 5000;
constexpr int ClaimPollMs = 100;
// The reply comes before the files are looked at, so only a hung peer takes this long.
constexpr int ReplyTimeoutMs = 10000;

// The same words in the log and in the box: a copy started from a file manager has no terminal.
QString cannotHandOver(const QString& reason) {
    QString text = QStringLiteral("Cannot hand the files to the running Oxbrindle: %1").arg(reason);
    qCWarning(lcPlatform).noquote() << text;
    return text;
}

QString objectPathFor(const QString& appId) {
    return u'/' + QString(appId).replace(u'.', u'/');
}

} // namespace

DBusFileHandOver::DBusFileHandOver(QString appId) : m_name(std::move(appId)), m_path(objectPathFor(m_name)) {}

DBusFileHandOver::~DBusFileHandOver() {
    if (m_exported) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(m_name);
        bus.unregisterObject(m_path);
    }
}

std::optional<QString> DBusFileHandOver::handOver(const QStringList& paths) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return cannotHandOver(QStringLiteral("no session bus (%1)").arg(bus.lastError().message()));
    QStringList uris;
    for (const QString& path : paths)
        uris << QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded());
    QDBusMessage open =
        QDBusMessage::createMethodCall(m_name, m_path, ApplicationInterface, QStringLiteral("Open"));
    open << uris << QVariantMap();
    const QDeadlineTimer claimWait(ClaimWaitMs);
    for (;;) {
        const QDBusMessage reply = bus.call(open, QDBus::Block, ReplyTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return std::nullopt;
        if (reply.errorName() != QLatin1StringView("org.freedesktop.DBus.Error.ServiceUnknown") ||
            claimWait.hasExpired())
            return cannotHandOver(reply.errorMessage());
        QThread::msleep(ClaimPollMs);
    }
}

bool DBusFileHandOver::receive(Received received, Activated activated) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCInfo(lcPlatform, "No session bus: files opened from elsewhere cannot reach this copy (%s)",
               qUtf8Printable(bus.lastError().message()));
        return false;
    }
    auto exported = std::make_unique<FreedesktopApplication>(std::move(received), std::move(activated));
    if (!bus.registerObject(m_path, exported.get(), QDBusConnection::ExportAllSlots)) {
        qCWarning(lcPlatform, "Cannot take files from other programs: %s is taken", qUtf8Printable(m_path));
        return false;
    }
    if (!bus.registerService(m_name)) {
        bus.unregisterObject(m_path);
        qCWarning(lcPlatform, "Cannot take files from other programs: the bus name %s is taken (%s)",
                  qUtf8Printable(m_name), qUtf8Printable(bus.lastError().message()));
        return false;
    }
    m_exported = std::move(exported);
    return true;
}
