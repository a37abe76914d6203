#include "launch/Launcher.h"

#include "core/Guarded.h"
#include "core/Log.h"
#include "core/content/CogInstaller.h"
#include "launch/GameProgram.h"
#include "launch/GameRetitler.h"
#include "launch/LaunchShortcut.h"
#include "platform/ShortcutStarter.h"

#include <stdexcept>

Launcher::Launcher(FileSystem& files, ShortcutFiles& shortcuts, ShortcutStarter& starter,
                   GameRetitler& retitler, UncaughtFailures& failures)
    : m_files(files), m_shortcuts(shortcuts), m_starter(starter), m_retitler(retitler) {
    m_retitleTimer.setObjectName(QStringLiteral("retitleTimer"));
    m_retitleTimer.setInterval(500);
    QObject::connect(&m_retitleTimer, &QTimer::timeout, &m_retitleTimer,
                     guarded(failures, [this] { retitleTick(); }));
}

void Launcher::launch(const LaunchRequest& request, const AroundStart& around) {
    // The pack installation deletes .cog files: never in the folder the program happens to run in.
    if (request.gameFolder.empty())
        throw std::invalid_argument("No game folder to launch from.");
    // Every path below is the folder with a name appended: nothing may land beside the folder.
    std::string folder = request.gameFolder;
    if (!folder.ends_with('/'))
        folder += '/';
    CogInstaller::installPacks(m_files, folder, request.cogPacks);
    // A folder with neither program still gets its shortcut to jk.exe, for Wine to say what is missing.
    const std::string program = GameProgram::nameIn(m_files, folder).value_or("jk.exe");
    LaunchShortcut::write(m_shortcuts, folder, program, request.optionsPrefix + request.mod);

    if (around.before)
        around.before();
    qCInfo(lcLaunch, "Starting %s in %s", LaunchShortcut::FileName, request.gameFolder.c_str());
    try {
        m_starter.start(folder, LaunchShortcut::FileName, request.runner);
    } catch (...) {
        if (around.failed)
            around.failed();
        throw;
    }
    m_retitler.useRunner(request.runner);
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
