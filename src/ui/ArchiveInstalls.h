#pragma once

#include "core/GameFolder.h"
#include "core/content/ContentArchives.h"
#include "ui/WorkerCall.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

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

    // Archives given while another is in hand wait their turn.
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
    bool m_busy = false;
    // The game folder the archive in hand goes to, as it was when it was taken up.
    GameFolder m_gameFolder;
    std::shared_ptr<Progress> m_progress;
    QPointer<QProgressDialog> m_progressDialog;
};
