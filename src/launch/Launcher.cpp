#include "launch/Launcher.h"

#include "core/Guarded.h"
#include "core/content/CogInstaller.h"
#include "launch/GameRetitler.h"
#include "launch/LaunchShortcut.h"
#include "platform/FileSystem.h"
#include "platform/ShellLink.h"
#include "platform/ShortcutStarter.h"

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

// The game's program must be a file Wine can start: the shortcut will point at it.
void checkGameProgram(FileSystem& files, const std::string& gameFolder) {
    const std::string program = gameFolder + LaunchShortcut::GameProgram;
    if (!files.listEntries(program, EntryKinds::Files).empty())
        return;
    if (files.listEntries(program, EntryKinds::FilesAndFolders).empty())
        throw ShortcutStartError("The game cannot be started: there is no " +
                                 std::string(LaunchShortcut::GameProgram) + " in " + gameFolder + ".");
    throw ShortcutStartError("The game cannot be started: " + program + " is not a file.");
}

// The mod name goes into the game's command line, where a control character would end or split it.
void checkModName(const std::string& mod) {
    if (std::any_of(mod.begin(), mod.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        throw std::invalid_argument("The mod folder \"" + mod +
                                    "\" has a name the game cannot use: it holds a control character.");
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
    // The pack installation clears .cog files: never in the folder the program happens to run in.
    if (request.gameFolder.empty())
        throw std::invalid_argument("No game folder to launch from.");
    // Whatever can be known to fail is found before anything in the game folder changes.
    checkGameProgram(m_files, request.gameFolder);
    checkModName(request.mod);
    const std::unique_ptr<ShellLink> shortcut =
        LaunchShortcut::prepare(m_links, request.gameFolder, request.optionsPrefix + request.mod);
    m_starter.check(request.gameFolder, LaunchShortcut::GameProgram);

    const CogInstaller::Outcome installed =
        CogInstaller::installPacks(m_files, request.gameFolder, request.cogPacks, backupName());
    if (around.installed && !around.installed(installed))
        return;
    shortcut->save();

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
