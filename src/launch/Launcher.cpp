#include "launch/Launcher.h"

#include "core/Guarded.h"
#include "core/content/CogInstaller.h"
#include "launch/GameRetitler.h"
#include "launch/LaunchShortcut.h"
#include "platform/ShortcutStarter.h"

#include <QDateTime>
#include <stdexcept>

namespace {

// Named for when it was made, so the player can tell one launch's files from another's; the
// characters are those every file system takes.
std::string backupName() {
    return "Cog backup " +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")).toStdString();
}

} // namespace

Launcher::Launcher(FileSystem& files, ShellLinkFactory& links, ShortcutStarter& starter,
                   GameRetitler& retitler, UncaughtFailures& failures)
    : m_files(files), m_links(links), m_starter(starter), m_retitler(retitler) {
    m_retitleTimer.setObjectName(QStringLiteral("retitleTimer"));
    m_retitleTimer.setInterval(500);
    QObject::connect(&m_retitleTimer, &QTimer::timeout, &m_retitleTimer,
                     guarded(failures, [this] { retitleTick(); }));
}

void Launcher::launch(const LaunchRequest& request) {
    launch(request, AroundStart{});
}

void Launcher::launch(const LaunchRequest& request, const AroundStart& around) {
    // The pack installation deletes .cog files: never in the folder the program happens to run in.
    if (request.gameFolder.empty())
        throw std::invalid_argument("No game folder to launch from.");
    const CogInstaller::Outcome installed =
        CogInstaller::installPacks(m_files, request.gameFolder, request.cogPacks, backupName());
    if (around.installed && !around.installed(installed))
        return;
    LaunchShortcut::write(m_links, request.gameFolder, request.optionsPrefix + request.mod);

    if (around.before)
        around.before();
    try {
        m_starter.start(request.gameFolder, LaunchShortcut::FileName);
    } catch (...) {
        if (around.failed)
            around.failed();
        throw;
    }
    // Starting it again would throw away the 500 ms already waited.
    if (!m_retitleTimer.isActive())
        m_retitleTimer.start();
}

void Launcher::retitleTick() {
    if (m_retitler.retitleGameWindow())
        m_retitleTimer.stop();
}
