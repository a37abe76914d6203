#pragma once

#include <QObject>
#include <QStringList>

class QFileSystemWatcher;
class QTimer;

// Tells when entries are added to, removed from or renamed in any of a few folders. A burst of
// changes (an unpacked mod landing, a file manager moving many folders) is told once, after a short
// quiet, so the lists are read once for it.
class FolderWatcher : public QObject {
    Q_OBJECT
public:
    explicit FolderWatcher(QObject* parent);

    // Watches these folders instead of those before. One that is not a folder now is watched through
    // the nearest folder above it, so that its coming back is told too.
    void watch(const QStringList& folders);

Q_SIGNALS:
    void changed();

private:
    QFileSystemWatcher* m_watcher;
    QTimer* m_quiet;
};
