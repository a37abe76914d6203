#include "core/CommandLine.h"
#include "core/PathText.h"
#include "core/QtPlatform.h"
#include "core/content/ArchiveInstaller.h"
#include "core/net/Addresses.h"
#include "core/settings/SettingsFile.h"
#include "curl/CurlHttpClient.h"
#include "diagnose/Diagnosis.h"
#include "linux/LinuxFileSystem.h"
#include "linux/LockFileInstance.h"
#include "linux/UserFolders.h"
#include "linux/XdgUrlOpener.h"
#include "lnk/LnkShortcutFiles.h"
#include "ondemand/OnDemandArchives.h"
#include "ondemand/OnDemandInstalls.h"
#include "qt/DBusFileHandOver.h"
#include "qt/IniSettingsStorage.h"
#include "qt/LogFile.h"
#include "qt/QtMessageBoxes.h"
#include "qt/QtTrash.h"
#include "qt/QtTrayIcon.h"
#include "ui/AppController.h"
#include "wine/WineGameWindows.h"
#include "wine/WineLaunchProbes.h"
#include "wine/WineShortcutStarter.h"
#include "x11/XDisplayCheck.h"
#include "x11/XInputKeyState.h"
#include "x11/XTestKeyboard.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

int printDiagnosis(std::FILE* out) {
    LinuxFileSystem files;
    OnDemandInstalls installs(files);
    WineLaunchProbes probes(files);
    const DiagnosisFacts facts{
        OXB_VERSION_STRING,       SettingsFile::in(pathText(UserFolders::config())).toStdString(),
        installs.findInstalls(),  probes,
        probes.kernelRuns32Bit(), askWineVersion};
    std::fputs(diagnosis(facts).c_str(), out);
    return 0;
}

// The program's arguments with "-platform NAME" added where a platform is to be asked for. Through
// the arguments rather than QT_QPA_PLATFORM, which the programs it starts (xdg-open and the browser
// or file manager behind it) would inherit, and which would take them off Wayland too.
class QtArguments {
public:
    QtArguments(int argc, char** argv, const std::string& platform) : m_platform(platform) {
        m_arguments.assign(argv, argv + argc);
        if (!m_platform.empty()) {
            m_arguments.push_back(m_option.data());
            m_arguments.push_back(m_platform.data());
        }
        m_count = static_cast<int>(m_arguments.size());
        m_arguments.push_back(nullptr);
    }

    // QApplication keeps both for its lifetime, and takes out the arguments it reads.
    int& count() { return m_count; }
    char** values() { return m_arguments.data(); }

private:
    std::string m_option = "-platform";
    std::string m_platform;
    std::vector<char*> m_arguments;
    int m_count = 0;
};

} // namespace

int main(int argc, char** argv) {
    const CommandLine::Outcome command =
        CommandLine::handle(argc, argv, QStringLiteral(OXB_VERSION_STRING), printDiagnosis);
    if (command.exitCode)
        return *command.exitCode;
    LogFile log(LogFile::pathIn(pathText(UserFolders::state())));
    log.install();
    const QtPlatform qtPlatform = QtPlatform::choose(argc, argv, std::getenv("QT_QPA_PLATFORM"));
    QtArguments qtArguments(argc, argv, qtPlatform.toAsk);
    std::optional<XDisplayCheck> displayCheck;
    if (qtPlatform.usesX)
        displayCheck.emplace();
    QApplication qt(qtArguments.count(), qtArguments.values());
    if (displayCheck)
        displayCheck->end();
    QApplication::setApplicationName(QStringLiteral("Oxbrindle"));
    QApplication::setApplicationVersion(QStringLiteral(OXB_VERSION_STRING));
    // The desktop entry's name, which Qt gives the desktop where the platform has a place for it (a
    // Wayland window's app id). On X the windows' WM_CLASS matches the entry's StartupWMClass instead.
    QGuiApplication::setDesktopFileName(QStringLiteral(OXB_APP_ID));
    // The main window's close and the tray's "Exit" end the program; a hidden main window does not.
    QApplication::setQuitOnLastWindowClosed(false);

    LinuxFileSystem files;
    IniSettingsStorage settingsStorage(pathText(UserFolders::config()));
    LockFileInstance instance(LockFileInstance::defaultLockPath());
    DBusFileHandOver handOver(QStringLiteral(OXB_APP_ID));
    QtMessageBoxes boxes;
    QtTrayIcon tray;
    CurlHttpClient http;
    XInputKeyState keys;
    XTestKeyboard keyboard;
    XdgUrlOpener urls;
    const NetAddresses addresses = publishedAddresses();
    LnkShortcutFiles shortcuts;
    WineLaunchProbes probes(files);
    WineShortcutStarter starter;
    WineGameWindows windows;
    OnDemandInstalls installs(files);
    QtTrash trash;
    OnDemandArchives archiveReader;
    ArchiveInstaller archives(archiveReader, files, trash);
    Platform platform{files,   settingsStorage, instance, handOver,  boxes,     tray,   http,
                      keys,    keyboard,        urls,     addresses, shortcuts, probes, starter,
                      windows, installs,        trash,    archives};

    AppController app(platform);
    if (!app.start(command.files))
        return app.exitCode().value_or(0);
    return QApplication::exec();
}
