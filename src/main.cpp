#include "core/CommandLine.h"
#include "core/net/Addresses.h"
#include "core/settings/SettingsFile.h"
#include "curl/CurlHttpClient.h"
#include "diagnose/Diagnosis.h"
#include "installs/StoreInstalls.h"
#include "linux/LinuxFileSystem.h"
#include "linux/LockFileInstance.h"
#include "linux/UserFolders.h"
#include "linux/XdgUrlOpener.h"
#include "lnk/LnkShortcutFiles.h"
#include "qt/IniSettingsStore.h"
#include "qt/LogFile.h"
#include "qt/QtMessageBoxes.h"
#include "qt/QtTrayIcon.h"
#include "ui/AppController.h"
#include "wine/WineGameWindows.h"
#include "wine/WineShortcutStarter.h"
#include "x11/XDisplayCheck.h"
#include "x11/XInputKeyState.h"
#include "x11/XTestKeyboard.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Where the stores keep their files, as the stores themselves find them.
HomeFolders storeHome() {
    return HomeFolders::of(UserFolders::home(), std::getenv("XDG_DATA_HOME"), std::getenv("XDG_CONFIG_HOME"),
                           std::getenv("STEAM_EXTRA_COMPAT_TOOLS_PATHS"));
}

int printDiagnosis(std::FILE* out) {
    LinuxFileSystem files;
    StoreInstalls installs(storeHome(), files);
    const DiagnosisFacts facts{OXB_VERSION_STRING,
                               SettingsFile::in(QString::fromStdString(UserFolders::config())).toStdString(),
                               installs.findInstalls(), WineEnvironment::current(), askWineVersion};
    std::fputs(diagnosis(facts).c_str(), out);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto exitCode =
            CommandLine::handle(argc, argv, QStringLiteral(OXB_VERSION_STRING), printDiagnosis))
        return *exitCode;
    LogFile log(LogFile::pathIn(QString::fromStdString(UserFolders::state())));
    log.install();
    if (XDisplayCheck::usesX(argc, argv) && !XDisplayCheck::canOpenDisplay()) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "Oxbrindle: no X display could be opened (%s%s); start it from a desktop session.\n",
                     display && *display ? "DISPLAY=" : "DISPLAY is not set", display ? display : "");
        return 1;
    }
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Oxbrindle"));
    QApplication::setApplicationVersion(QStringLiteral(OXB_VERSION_STRING));
    // The main window's close and the tray's "Exit" end the program; a hidden main window does not.
    QApplication::setQuitOnLastWindowClosed(false);

    LinuxFileSystem files;
    IniSettingsStore store(QString::fromStdString(UserFolders::config()));
    LockFileInstance instance(LockFileInstance::defaultLockPath());
    QtMessageBoxes boxes;
    QtTrayIcon tray;
    CurlHttpClient http;
    XInputKeyState keys;
    XTestKeyboard keyboard;
    XdgUrlOpener urls;
    const NetAddresses addresses = publishedAddresses();
    LnkShortcutFiles shortcuts;
    WineShortcutStarter starter;
    WineGameWindows windows;
    StoreInstalls installs(storeHome(), files);
    Platform platform{files,    store, instance,  boxes,     tray,    http,    keys,
                      keyboard, urls,  addresses, shortcuts, starter, windows, installs};

    AppController app(platform);
    if (!app.start())
        return app.exitCode().value_or(0);
    return QApplication::exec();
}
