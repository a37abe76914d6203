#include "launch/Launcher.h"

#include "core/Guarded.h"
#include "core/Log.h"
#include "core/content/CogInstaller.h"
#include "core/running/PlanLaunch.h"
#include "core/running/ShortcutStarter.h"
#include "launch/GameRetitler.h"
#include "platform/ShortcutFiles.h"

#include <QDateTime>

namespace {

// Named for when it was made, so the player can tell one launch's files from another's; the
// characters are those every file system takes.
std::string backupName() {
    return "Cog backup " +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")).toStdString();
}

} // namespace

Launcher::Launcher(FileSystem& files, ShortcutFiles& shortcuts, LaunchProbes& probes,
                   ShortcutStarter& starter, GameRetitler& retitler, UncaughtFailures& failures)
    : m_files(files), m_shortcuts(shortcuts), m_probes(probes), m_starter(starter), m_retitler(retitler) {
    m_retitleTimer.setObjectName(QStringLiteral("retitleTimer"));
    m_retitleTimer.setInterval(500);
    QObject::connect(&m_retitleTimer, &QTimer::timeout, &m_retitleTimer,
                     guarded(failures, [this] { retitleTick(); }));
}

void Launcher::launch(const LaunchRequest& request) {
    launch(request, AroundStart{});
}

void Launcher::launch(const LaunchRequest& request, const AroundStart& around) {
    // Whatever can be known to fail is found before anything in the game folder changes.
    const LaunchPlan plan =
        planLaunch(request.install, LaunchShortcut::arguments(request.options, request.mod),
                   m_probes.playersWineChoice(), m_probes);
    m_shortcuts.check(plan.shortcutPath, plan.shortcut);

    const CogInstaller::Outcome installed =
        CogInstaller::installPacks(m_files, GameFolder(plan.folder), request.cogPacks, backupName());
    for (const std::string& problem : installed.problems)
        qCWarning(lcContent, "Cog packs not fully installed: %s", problem.c_str());
    if (around.installed && !around.installed(installed))
        return;
    m_shortcuts.write(plan.shortcutPath, plan.shortcut);

    if (around.before)
        around.before();
    qCInfo(lcLaunch, "Starting %s in %s", plan.opens.c_str(), plan.folder.c_str());
    try {
        m_starter.start(plan);
    } catch (...) {
        if (around.failed)
            around.failed();
        throw;
    }
    m_retitler.useLaunch(plan);
    // Starting it again would throw away the 500 ms already waited.
    if (!m_retitleTimer.isActive())
        m_retitleTimer.start();
}

void Launcher::retitleTick() {
    if (m_retitler.retitleGameWindow()) {
        qCInfo(lcLaunch, "Game window retitled");
        m_retitleTimer.stop();
    }
}
