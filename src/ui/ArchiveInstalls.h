#pragma once

#include "core/GameFolder.h"
#include "core/content/ContentArchives.h"
#include "ui/WorkerCall.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class ArchiveInstallDialog;
class MessageBoxes;
class QProgressDialog;
class QWidget;
class Settings;
class UncaughtFailures;

// Installs mods and cog packs from archives for a window, one archive at a time: reads it, has the
// player confirm it, unpacks it and tells how it went. Reading and unpacking run on threads of their
// own; the window stays live and an unpacking that takes a while shows its progress and can be
// cancelled.
class ArchiveInstalls : public QObject {
    Q_OBJECT
public:
    ArchiveInstalls(Settings& settings, ContentArchives& archives, MessageBoxes& boxes,
                    UncaughtFailures& failures, QWidget& window);
    // Cancels an unpacking under way, closes its progress and waits for it to stop.
    ~ArchiveInstalls() override;

    // Archives given while another is in hand wait their turn; a file given again while it waits,
    // or while it is read or asked about, is taken up once.
    void install(const QStringList& paths, std::optional<ContentKind> droppedOn);

Q_SIGNALS:
    // A mod or cog pack is in place.
    void installed(ContentKind kind);

private:
    struct Pending {
        QString path;
        std::optional<ContentKind> droppedOn;
        // Already read: a further mod or pack of an archive that holds several.
        std::optional<ContentArchives::Proposal> proposal;
    };
    class Progress;

    // Whether the file at path waits unread, or is in hand and not yet unpacking.
    bool isTakenUp(const QString& path) const;
    // The archives a Cancel All in the dialog for archivePath would skip: it and those waiting.
    int archivesInHand(const QString& archivePath) const;
    void offerCancelAll(ArchiveInstallDialog& dialog, const QString& archivePath) const;
    void next();
    // The first is confirmed now, the others of the archive next, before any archive given later.
    void takeUp(const std::vector<ContentArchives::Proposal>& proposals,
                std::optional<ContentKind> droppedOn);
    void confirm(const ContentArchives::Proposal& proposal, std::optional<ContentKind> droppedOn);
    void unpack(const ContentArchives::Proposal& proposal, const std::string& name,
                ContentArchives::Existing existing);
    void showProgress(const std::string& name, const std::shared_ptr<Progress>& progress);
    // Whatever ended the unpacking, its progress is gone for good before anything is told.
    void endProgress();
    void finish(const QString& archivePath, const std::optional<ContentArchives::Installed>& result);
    void refuse(const QString& archivePath, const QString& reason);
    // Runs work on a thread of its own. What the archive or the disk refused goes to the player.
    void offThread(const QString& archivePath, std::function<WorkerCall::Then()> work);

    Settings& m_settings;
    ContentArchives& m_archives;
    MessageBoxes& m_boxes;
    UncaughtFailures& m_failures;
    QWidget& m_window;
    std::deque<Pending> m_pending;
    // The files of m_pending waiting unread and of the archive in hand until its unpacking starts,
    // as the same file is named however it was handed over.
    QSet<QString> m_files;
    QString m_fileInHand;
    bool m_busy = false;
    // The Install dialog up, and the archive it asks about.
    QPointer<ArchiveInstallDialog> m_asking;
    QString m_askingArchive;
    // The game folder the archive in hand goes to, as it was when it was taken up.
    GameFolder m_gameFolder;
    std::shared_ptr<Progress> m_progress;
    QPointer<QProgressDialog> m_progressDialog;
};
