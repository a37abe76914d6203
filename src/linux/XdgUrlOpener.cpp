#include "linux/XdgUrlOpener.h"

#include <QProcess>
#include <utility>

XdgUrlOpener::XdgUrlOpener(QString opener) : m_opener(std::move(opener)) {}

void XdgUrlOpener::open(const QString& url, std::function<void()> failed) {
    // Watched, not detached: xdg-open tells a failure only by its exit status (3 when no program takes
    // the URL, 4 when that program failed). Without a desktop session it may run the browser or file
    // manager in the foreground until the player closes it, so it is never waited for. No parent and
    // no delete at exit: destroying a QProcess kills what it runs, the player's window with it.
    auto* process = new QProcess;
    process->setProgram(m_opener);
    process->setArguments({url});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if ((status != QProcess::NormalExit || code != 0) && failed)
                             failed();
                     });
    process->start();
    if (process->waitForStarted())
        return;
    delete process;
    if (failed)
        failed();
}
