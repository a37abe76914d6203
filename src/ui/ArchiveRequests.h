#pragma once

#include <QObject>
#include <QStringList>

// Archives to install that come from outside the windows: the command line the program was started
// with, and copies of the program started later.
class ArchiveRequests : public QObject {
    Q_OBJECT
Q_SIGNALS:
    // Absolute paths; the main window is in front by then.
    void archivesHandedOver(const QStringList& paths);
};
