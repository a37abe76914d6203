#include "app/Application.h"
#include "net/Addresses.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/linux/LinuxFileSystem.h"
#include "platform/linux/LockFileInstance.h"
#include "platform/linux/ProcessEnd.h"
#include "platform/linux/XdgUrlOpener.h"
#include "platform/lnk/LnkShellLink.h"
#include "platform/qt/IniSettingsStore.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/qt/QtTrayIcon.h"
#include "platform/wine/WineGameWindows.h"
#include "platform/wine/WineShellOpen.h"
#include "platform/x11/XInputKeyState.h"
#include "platform/x11/XTestKeyboard.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Oxbrindle"));
    QApplication::setApplicationVersion(QStringLiteral(OXB_VERSION_STRING));
    // The main window's close and the tray's "Exit" end the program; a hidden main window does not.
    QApplication::setQuitOnLastWindowClosed(false);

    LinuxFileSystem files;
    IniSettingsStore store(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    LockFileInstance instance(LockFileInstance::defaultLockPath());
    QtMessageBoxes boxes;
    ProcessEnd programEnd;
    QtTrayIcon tray;
    CurlHttpClient http;
    XInputKeyState keys;
    XTestKeyboard keyboard;
    XdgUrlOpener urls;
    const NetAddresses addresses = publishedAddresses();
    LnkShellLinkFactory links;
    WineShellOpen shell;
    WineGameWindows windows;
    Platform platform{files, store,    instance, boxes,     programEnd, tray,  http,
                      keys,  keyboard, urls,     addresses, links,      shell, windows};

    Application app(platform);
    if (!app.start())
        return 0;
    return QApplication::exec();
}
