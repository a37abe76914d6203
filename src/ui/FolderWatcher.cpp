#include "ui/FolderWatcher.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace {

// Long enough to take in a burst of renames, short enough that a change shows well within a second.
constexpr int QuietMilliseconds = 150;

// A folder that is gone (a reinstall, a restore) can only come back as an entry in a folder above it:
// the nearest one that is there is watched in its place.
QStringList nearestFolders(const QStringList& folders) {
    QStringList nearest;
    for (const QString& wanted : folders) {
        QString folder = QDir::cleanPath(wanted);
        while (!QFileInfo(folder).isDir()) {
            const QString parent = QFileInfo(folder).path();
            if (parent == folder)
                break;
            folder = parent;
        }
        if (!nearest.contains(folder))
            nearest << folder;
    }
    return nearest;
}

} // namespace

FolderWatcher::FolderWatcher(QObject* parent)
    : QObject(parent), m_watcher(new QFileSystemWatcher(this)), m_quiet(new QTimer(this)) {
    m_quiet->setSingleShot(true);
    m_quiet->setInterval(QuietMilliseconds);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_quiet, qOverload<>(&QTimer::start));
    connect(m_quiet, &QTimer::timeout, this, &FolderWatcher::changed);
}

void FolderWatcher::watch(const QStringList& folders) {
    const QStringList before = m_watcher->directories();
    if (!before.isEmpty())
        m_watcher->removePaths(before);
    const QStringList watched = nearestFolders(folders);
    if (!watched.isEmpty())
        m_watcher->addPaths(watched);
    // A folder made between the look and the watch on the folder above it would go untold.
    if (nearestFolders(folders) != watched)
        m_quiet->start();
}
