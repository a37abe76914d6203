#include "launch/Launcher.h"

#include "core/GameProgram.h"
#include "core/Guarded.h"
#include "core/Log.h"
#include "core/content/CogInstaller.h"
#include "core/content/WindowsNames.h"
#include "core/installs/Install.h"
#include "core/running/ShortcutStarter.h"
#include "launch/GameRetitler.h"
#include "launch/LaunchShortcut.h"
#include "platform/FileSystem.h"
#include "platform/ShortcutFiles.h"

#include <QDateTime>
#include <algorithm>
#include <stdexcept>

namespace {

// Named for when it was made, so the player can tell one launch's files from another's; the
// characters are those every file system takes.
std::string backupName() {
    return "Cog backup " +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")).toStdString();
}

// The game's program must be a file Wine can start: the shortcut will point at it. Returns the name
// the shortcut gives it: jk.exe stays in lower case whatever the disk holds, since Wine finds it in
// any case.
std::string checkGameProgram(FileSystem& files, const GameFolder& gameFolder) {
    if (auto stored = GameProgram::storedNameIn(files, gameFolder)) {
        const std::string_view jk = gameProgramNames.front();
        return WindowsNames::equalIgnoringCase(*stored, jk) ? std::string(jk) : *stored;
    }
    const std::string jkExe = gameFolder / "jk.exe";
    if (files.kindAt(jkExe) != EntryKind::None)
        throw ShortcutStartError("The game cannot be started: " + jkExe + " is not a file.");
    throw ShortcutStartError("The game cannot be started: there is no jk.exe (nor JediKnight.exe) in " +
                             gameFolder.path() + ".");
}

// The mod name goes into the game's command line, where a control character would end or split it.
void checkModName(const std::string& mod) {
    if (std::any_of(mod.begin(), mod.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        throw std::invalid_argument("The mod folder \"" + mod +
                                    "\" has a name the game cannot use: it holds a control character.");
}

} // namespace

Launcher::Launcher(FileSystem& files, ShortcutFiles& shortcuts, ShortcutStarter& starter,
                   GameRetitler& retitler, UncaughtFailures& failures)
    : m_files(files), m_shortcuts(shortcuts), m_starter(starter), m_retitler(retitler) {
    m_retitleTimer.setObjectName(QStringLiteral("retitleTimer"));
    m_retitleTimer.setInterval(500);
    QObject::connect(&m_retitleTimer, &QTimer::timeout, &m_retitleTimer,
                     guarded(failures, [this] { retitleTick(); }));
}

void Launcher::launch(const LaunchRequest& request) {
    launch(request, AroundStart{});
}

void Launcher::launch(const LaunchRequest& request, const AroundStart& around) {
    // The pack installation clears .cog files: never in the folder the program happens to run in.
    if (request.gameFolder.isEmpty())
        throw std::invalid_argument("No game folder to launch from.");
    const GameFolder& folder = request.gameFolder;
    // Whatever can be known to fail is found before anything in the game folder changes.
    const std::string program = checkGameProgram(m_files, folder);
    checkModName(request.mod);
    const std::string shortcutPath = LaunchShortcut::pathIn(folder);
    const ShortcutLaunch shortcut =
        LaunchShortcut::launchOf(folder, program, request.optionsPrefix + request.mod);
    m_shortcuts.check(shortcutPath, shortcut);
    const LaunchPlan plan = m_starter.plan(folder, program, LaunchShortcut::FileName, request.runner);

    const CogInstaller::Outcome installed =
        CogInstaller::installPacks(m_files, folder, request.cogPacks, backupName());
    for (const std::string& problem : installed.problems)
        qCWarning(lcContent, "Cog packs not fully installed: %s", problem.c_str());
    if (around.installed && !around.installed(installed))
        return;
    m_shortcuts.write(shortcutPath, shortcut);

    if (around.before)
        around.before();
    qCInfo(lcLaunch, "Starting %s in %s", LaunchShortcut::FileName, folder.path().c_str());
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
