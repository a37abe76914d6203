#pragma once

#include "platform/FileHandOver.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class FreedesktopApplication;

// The hand-over on the session bus, as desktops start an application that is already running: the
// running copy owns the bus name appId and exports org.freedesktop.Application at the path made
// from it (org.example.App: /org/example/App); the second copy calls its Open method.
class DBusFileHandOver : public FileHandOver {
public:
    explicit DBusFileHandOver(QString appId);
    ~DBusFileHandOver() override;
    DBusFileHandOver(const DBusFileHandOver&) = delete;
    DBusFileHandOver& operator=(const DBusFileHandOver&) = delete;

    std::optional<QString> handOver(const QStringList& paths) override;
    bool receive(Received received, Activated activated) override;

private:
    QString m_name;
    QString m_path;
    std::unique_ptr<FreedesktopApplication> m_exported;
};
