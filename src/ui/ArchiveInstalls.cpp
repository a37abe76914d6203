#include "ui/ArchiveInstalls.h"

#include "core/ContentsText.h"
#include "core/Guarded.h"
#include "core/Log.h"
#include "core/settings/Settings.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "ui/ArchiveInstallDialog.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <mutex>

namespace {

// An unpacking that ends sooner shows no progress at all.
constexpr int ProgressDelayMilliseconds = 500;
constexpr int ProgressSteps = 1000;
constexpr int ProgressRefreshMilliseconds = 100;

QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

// One name for a file however a path reaches it: through links, "..", a relative path.
QString sameFileKey(const QString& path) {
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

} // namespace

// Where the unpacking thread leaves how far it got, for the window to show, and reads whether the
// player cancelled. The window reads it on a timer, so a thousand small files cost no thousand
// repaints.
class ArchiveInstalls::Progress {
public:
    bool report(const std::string& entry, std::uint64_t done, std::uint64_t total) {
        const std::lock_guard lock(m_mutex);
        m_entry = entry;
        m_done = done;
        m_total = total;
        return !m_cancelled;
    }
    void cancel() { m_cancelled = true; }
    void showIn(QProgressDialog& dialog, QProgressBar& bar, const QString& heading) const {
        const std::lock_guard lock(m_mutex);
        dialog.setLabelText(
            QStringLiteral("%1\n%2\n%3 of %4")
                .arg(heading, QString::fromStdString(m_entry), sizeText(m_done), sizeText(m_total)));
        if (m_total > 0)
            bar.setValue(static_cast<int>(m_done * ProgressSteps / m_total));
    }

private:
    mutable std::mutex m_mutex;
    std::string m_entry;
    std::uint64_t m_done = 0;
    std::uint64_t m_total = 0;
    std::atomic<bool> m_cancelled = false;
};

ArchiveInstalls::ArchiveInstalls(Settings& settings, ContentArchives& archives, MessageBoxes& boxes,
                                 UncaughtFailures& failures, QWidget& window)
    : QObject(&window), m_settings(settings), m_archives(archives), m_boxes(boxes), m_failures(failures),
      m_window(window) {}

ArchiveInstalls::~ArchiveInstalls() {
    // The threads are joined as their calls, children of this object, go: an unpacking must stop
    // rather than run to its end while the program waits to close.
    if (m_progress)
        m_progress->cancel();
    endProgress();
}

void ArchiveInstalls::install(const QStringList& paths, std::optional<ContentKind> droppedOn) {
    for (const QString& path : paths) {
        // A file manager's "Open With" pressed again and again, or a hand-over repeated, must not
        // become as many Install dialogs for one file.
        const QString file = sameFileKey(path);
        if (file == m_fileInHand || m_files.contains(file)) {
            qCInfo(lcContent).noquote() << "Already taken up:" << path;
            continue;
        }
        m_files.insert(file);
        m_pending.push_back({path, droppedOn, std::nullopt});
    }
    if (!m_busy)
        next();
    else if (m_asking)
        offerCancelAll(*m_asking, m_askingArchive);
}

int ArchiveInstalls::archivesInHand(const QString& archivePath) const {
    QSet<QString> archives{archivePath};
    for (const Pending& pending : m_pending)
        archives.insert(pending.path);
    return static_cast<int>(archives.size());
}

void ArchiveInstalls::offerCancelAll(ArchiveInstallDialog& dialog, const QString& archivePath) const {
    const int archives = archivesInHand(archivePath);
    if (archives > 1)
        dialog.offerCancelAll(archives);
}

void ArchiveInstalls::next() {
    m_progress.reset();
    m_fileInHand.clear();
    m_busy = !m_pending.empty();
    if (!m_busy)
        return;
    m_gameFolder = m_settings.gameFolder();
    if (m_gameFolder.isEmpty()) {
        m_pending.clear();
        m_files.clear();
        m_busy = false;
        m_boxes.show(&m_window, QStringLiteral("Pick the game folder first: mods and cog packs go in it."),
                     QStringLiteral("Oxbrindle"), MessageIcon::Warning);
        return;
    }
    const Pending pending = m_pending.front();
    m_pending.pop_front();
    if (pending.proposal) {
        confirm(*pending.proposal, pending.droppedOn);
        return;
    }
    m_fileInHand = sameFileKey(pending.path);
    m_files.remove(m_fileInHand);
    offThread(pending.path, [this, &archives = m_archives, pending]() -> WorkerCall::Then {
        std::vector<ContentArchives::Proposal> proposals =
            archives.inspect(pending.path.toStdString(), pending.droppedOn);
        return [this, proposals = std::move(proposals), droppedOn = pending.droppedOn] {
            takeUp(proposals, droppedOn);
        };
    });
}

void ArchiveInstalls::takeUp(const std::vector<ContentArchives::Proposal>& proposals,
                             std::optional<ContentKind> droppedOn) {
    if (proposals.empty()) {
        next();
        return;
    }
    for (std::size_t further = proposals.size() - 1; further > 0; --further)
        m_pending.push_front(
            {QString::fromStdString(proposals[further].archivePath), droppedOn, proposals[further]});
    confirm(proposals.front(), droppedOn);
}

void ArchiveInstalls::confirm(const ContentArchives::Proposal& proposal,
                              std::optional<ContentKind> droppedOn) {
    const QString archivePath = QString::fromStdString(proposal.archivePath);
    if (!proposal.plan.refusal.empty()) {
        refuse(archivePath, QString::fromStdString(proposal.plan.refusal));
        return;
    }
    auto* dialog = new ArchiveInstallDialog(
        proposal, droppedOn,
        [this, kind = proposal.plan.kind](const std::string& name) {
            return m_archives.nameTaken(m_gameFolder, kind, name);
        },
        &m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    offerCancelAll(*dialog, archivePath);
    m_asking = dialog;
    m_askingArchive = archivePath;
    connect(dialog, &QDialog::finished, this, guarded(m_failures, [this, dialog, proposal](int result) {
                if (result == QDialog::Accepted) {
                    unpack(proposal, dialog->name(), dialog->existing());
                    return;
                }
                const QString cancelled = QString::fromStdString(proposal.archivePath);
                if (dialog->cancelledAll()) {
                    qCInfo(lcContent).noquote() << "Not installing" << archivesInHand(cancelled)
                                                << "archives - the player cancelled all of them";
                    m_pending.clear();
                    m_files.clear();
                } else {
                    qCInfo(lcContent).noquote() << "Not installing" << cancelled << "- the player cancelled";
                }
                next();
            }));
    dialog->open();
}

void ArchiveInstalls::unpack(const ContentArchives::Proposal& proposal, const std::string& name,
                             ContentArchives::Existing existing) {
    // Handed over again from now on, the file is installed again, as a further copy or a replacement.
    m_fileInHand.clear();
    auto progress = std::make_shared<Progress>();
    m_progress = progress;
    showProgress(name, progress);
    const QString archivePath = QString::fromStdString(proposal.archivePath);
    offThread(archivePath,
              [this, &archives = m_archives, folder = m_gameFolder, proposal, name, existing, progress,
               archivePath]() -> WorkerCall::Then {
                  std::optional<ContentArchives::Installed> result = archives.install(
                      folder, proposal, name, existing,
                      [progress](const std::string& entry, std::uint64_t done, std::uint64_t total) {
                          return progress->report(entry, done, total);
                      });
                  return [this, archivePath, result] { finish(archivePath, result); };
              });
}

void ArchiveInstalls::showProgress(const std::string& name, const std::shared_ptr<Progress>& progress) {
    auto* dialog = new QProgressDialog(&m_window);
    dialog->setObjectName(QStringLiteral("installProgress"));
    dialog->setWindowTitle(QStringLiteral("Oxbrindle"));
    dialog->setWindowModality(Qt::WindowModal);
    // The refresh sets the bar rather than the dialog's value: QProgressDialog::setValue runs the
    // event loop of a modal dialog that has shown, where the end of the unpacking could be taken up
    // and the dialog deleted under it; and after a Cancel it shows the dialog again.
    auto* bar = new QProgressBar(dialog);
    dialog->setBar(bar);
    dialog->setRange(0, ProgressSteps);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    const QString heading = QStringLiteral("Installing %1").arg(QString::fromStdString(name));
    dialog->setLabelText(heading);
    // The dialog shows itself once this long has passed since the first value.
    dialog->setMinimumDuration(ProgressDelayMilliseconds);
    dialog->setValue(0);
    connect(dialog, &QProgressDialog::canceled, dialog, [progress] { progress->cancel(); });
    auto* refresh = new QTimer(dialog);
    connect(refresh, &QTimer::timeout, dialog,
            [dialog, bar, progress, heading] { progress->showIn(*dialog, *bar, heading); });
    refresh->start(ProgressRefreshMilliseconds);
    m_progressDialog = dialog;
}

void ArchiveInstalls::endProgress() {
    // Deleted at once, and its timers with it: a dialog only hidden shows itself again from them (its
    // own delayed show, or the refresh after a Cancel) over the box that tells how the unpacking
    // went, inside that box's modal event loop where deleteLater does not run, and takes the keyboard
    // from the box. No call into the dialog is under way here: the refresh runs no event loop.
    delete m_progressDialog;
}

void ArchiveInstalls::finish(const QString& archivePath,
                             const std::optional<ContentArchives::Installed>& result) {
    endProgress();
    if (!result) {
        qCInfo(lcContent).noquote() << "Not installing" << archivePath
                                    << "- the player cancelled the unpacking";
        next();
        return;
    }
    const QString name = QString::fromStdString(result->name);
    const QString contents = contentsText(result->files, result->bytes);
    qCInfo(lcContent).noquote() << "Installed" << archivePath << "as"
                                << (result->kind == ContentKind::Mod ? "mod" : "cog pack") << name << '-'
                                << contents;
    // The list shows the new folder before the player reads about it.
    Q_EMIT installed(result->kind);
    m_boxes.show(&m_window, QStringLiteral("%1 installed: %2").arg(name, contents),
                 QStringLiteral("Oxbrindle"), MessageIcon::Information);
    next();
}

void ArchiveInstalls::refuse(const QString& archivePath, const QString& reason) {
    endProgress();
    qCWarning(lcContent).noquote() << "Not installing" << archivePath << '-' << reason;
    m_boxes.show(&m_window, QStringLiteral("%1 was not installed.\n\n%2").arg(fileName(archivePath), reason),
                 QStringLiteral("Oxbrindle"), MessageIcon::Warning);
    next();
}

void ArchiveInstalls::offThread(const QString& archivePath, std::function<WorkerCall::Then()> work) {
    const auto refusal = [this, archivePath](const std::exception& failure) -> WorkerCall::Then {
        return
            [this, archivePath, reason = QString::fromUtf8(failure.what())] { refuse(archivePath, reason); };
    };
    // Any other failure goes on to the uncaught failures, whose box ends the program: the progress
    // goes first, so that it neither shows itself over that box nor keeps the keyboard from it.
    const auto fault = [this](const std::exception_ptr& failure) -> WorkerCall::Then {
        return [this, failure] {
            endProgress();
            std::rethrow_exception(failure);
        };
    };
    new WorkerCall(
        [work = std::move(work), refusal, fault]() -> WorkerCall::Then {
            try {
                return work();
            } catch (const ArchiveError& failure) {
                return refusal(failure);
            } catch (const FileSystemError& failure) {
                return refusal(failure);
            } catch (...) {
                return fault(std::current_exception());
            }
        },
        m_failures, this);
}
