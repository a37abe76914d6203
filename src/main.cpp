#include "app/Application.h"
#include "net/Addresses.h"
#include "platform/GameWindows.h"
#include "platform/ShellOpen.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/linux/LinuxFileSystem.h"
#include "platform/linux/LockFileInstance.h"
#include "platform/linux/ProcessEnd.h"
#include "platform/linux/XdgUrlOpener.h"
#include "platform/lnk/LnkShellLink.h"
#include "platform/qt/IniSettingsStore.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/qt/QtTrayIcon.h"
#include "platform/x11/XInputKeyState.h"
#include "platform/x11/XTestKeyboard.h"

#include <QApplication>
#include <QStandardPaths>

// STAND-IN until the Wine backends join this build: opening fails with a plain description and no
// game window is ever found, so a launch writes the shortcut and then says why nothing started.
class StandInShellOpen final : public ShellOpen {
public:
    void ShellExecute(std::uintptr_t, const std::string&, const std::string&,
                      const std::optional<std::string>&, const std::string&, int) override {
        throw ShellOpenError(
            "This build of Oxbrindle cannot start the game: it was built without Wine support.");
    }
};

class StandInGameWindows final : public GameWindows {
public:
    std::int32_t FindWindowA(const std::string&) override { return 0; }
    void SetWindowTextA(std::int32_t, const std::string&) override {}
};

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
    StandInShellOpen shell;
    StandInGameWindows windows;
    Platform platform{files, store,    instance, boxes,     programEnd, tray,  http,
                      keys,  keyboard, urls,     addresses, links,      shell, windows};

    Application app(platform);
    if (!app.start())
        return 0;
    return QApplication::exec();
}
