#include "ui/FolderWatcher.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace {

// Long enough to take in a burst of renames, short enough that a change shows well within a second.
constexpr int QuietMilliseconds = 150;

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
    QStringList existing;
    for (const QString& folder : folders) {
        if (QFileInfo(folder).isDir() && !existing.contains(folder))
            existing << folder;
    }
    if (!existing.isEmpty())
        m_watcher->addPaths(existing);
}
