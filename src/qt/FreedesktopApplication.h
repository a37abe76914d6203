#pragma once

#include "platform/FileHandOver.h"

#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// The org.freedesktop.Application interface as the bus sees it, passing what it is asked for to the
// program from the event loop, after the reply has gone: the caller, often a file manager or a
// second copy waiting to end, is not kept waiting by a window that asks the player something.
class FreedesktopApplication : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    FreedesktopApplication(FileHandOver::Received received, FileHandOver::Activated activated);

public Q_SLOTS:
    void Activate(const QVariantMap& platformData);
    void Open(const QStringList& uris, const QVariantMap& platformData);

private:
    FileHandOver::Received m_received;
    FileHandOver::Activated m_activated;
};
