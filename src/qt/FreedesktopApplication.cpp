#include "qt/FreedesktopApplication.h"

#include "qt/ExistingLocalPaths.h"

#include <QDBusError>
#include <QMetaObject>
#include <utility>

FreedesktopApplication::FreedesktopApplication(FileHandOver::Received received,
                                               FileHandOver::Activated activated)
    : m_received(std::move(received)), m_activated(std::move(activated)) {}

void FreedesktopApplication::Activate(const QVariantMap& /*platformData*/) {
    QMetaObject::invokeMethod(
        this, [this] { m_activated(); }, Qt::QueuedConnection);
}

void FreedesktopApplication::Open(const QStringList& uris, const QVariantMap& /*platformData*/) {
    QStringList paths = existingLocalPaths(uris);
    // The caller learns that nothing it named will be installed, and can say so.
    if (paths.isEmpty()) {
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("None of these is an existing local file: ") +
                                                    uris.join(QStringLiteral(", ")));
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, paths = std::move(paths)] { m_received(paths); }, Qt::QueuedConnection);
}
