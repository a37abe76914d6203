#pragma once

#include "core/Guarded.h"
#include "core/Platform.h"
#include "core/installs/Install.h"
#include "core/net/IpHotkey.h"
#include "core/settings/Settings.h"
#include "launch/GameRetitler.h"
#include "launch/Launcher.h"
#include "ui/ArchiveRequests.h"
#include "ui/FatalFailures.h"
#include "ui/WorkerCall.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class MainWindow;
class GameFolderWindow;
class AboutWindow;
class ContentDetailsWindow;
class SettingsWindow;
class TrayController;
class TrayMenu;
class QWidget;
class UpdateWindow;

// Owns the windows. The main window exists from the start; every other window is made, hidden, the
// first time anything asks for it, and lives until the program ends.
class AppController {
public:
    explicit AppController(Platform& platform);
    ~AppController();

    SettingsWindow& settingsWindow();
    // The game folder picker, which also goes when closed; it starts at the working folder.
    GameFolderWindow& gameFolderWindow();
    // Unlike the others, the About window goes when it is closed, and the next access makes it anew.
    AboutWindow& aboutWindow();
    TrayMenu& trayMenu();
    Launcher& launcher() { return m_launcher; }
    // Polls from the start, whether or not a window shows.
    IpHotkey& ipHotkey() { return m_ipHotkey; }

    // Shows a window modeless, the one instance again if it is open already.
    static void showModeless(QWidget& window);
    UpdateWindow& updateWindow();
    // Asks for the published version file and returns at once; the update window shows once the
    // answer, which comes through the event loop, names a newer version. Whatever the file holds, or
    // if it cannot be read, nothing fails.
    void checkForUpdates();

    // Runs the startup sequence and shows the main window. False when the program is to end instead.
    // What the window does not show (the tray icon, the update check, the stores' installs) starts
    // from the event loop once the window's first frame is on screen. files (absolute paths) are
    // archives to install: given to the copy that runs already, if one does, and then this one ends
    // (with 1 when they could not be handed over); otherwise installed once the window is on screen.
    bool start(const QStringList& files = {});

    // The two ways the program ends: closing the main window and the tray menu's "Exit"; a failure
    // no handler caught ends it with 1.
    void endProgram(int exitCode);

    bool ended() const { return m_exitCode.has_value(); }
    // What the program ends with, once it is ending.
    std::optional<int> exitCode() const { return m_exitCode; }

    // The archives the program was started with, once the main window is on screen, and those that
    // copies started later handed over.
    ArchiveRequests& archiveRequests() { return m_archiveRequests; }

private:
    // The startup sequence; false when another copy already runs: then nothing was shown or written.
    bool startUp(const QStringList& files);
    // Takes files from copies started later, and hands on those this one was started with.
    void receiveFiles(const QStringList& filesAtStart);
    void bringToFront();
    void startBehindTheWindow();
    void showSettingsNotices();
    void showSettings();
    void showAbout();
    void refreshGameRunner();
    // What a mod or cog pack folder holds, in a window of its own.
    void showContentDetails(const std::string& folder);
    // Opens the picker once the stores have been read, off the GUI thread, for the installs it offers.
    void showGameFolderPicker();
    // Runs search on a thread of its own and what it returns on the GUI thread.
    void searchStores(std::function<WorkerCall::Then()> search);
    void offerFoundInstall();
    void makeGameFolderWindow(std::vector<Install> found);

    Platform& m_platform;
    // Shows a failure no handler caught and ends the program; anything failing after that is not
    // shown again.
    FatalFailures m_failures;
    // Before the windows, which follow it until they go.
    Settings m_settings;
    // Holds the one random sequence of the run.
    GameRetitler m_gameRetitler;
    Launcher m_launcher;
    IpHotkey m_ipHotkey;
    std::unique_ptr<SettingsWindow> m_settingsWindow;
    std::unique_ptr<GameFolderWindow> m_gameFolderWindow;
    std::unique_ptr<AboutWindow> m_aboutWindow;
    std::unique_ptr<ContentDetailsWindow> m_contentDetailsWindow;
    // The tray icon carries it until the program ends: it goes after the controller that put it up.
    std::unique_ptr<TrayMenu> m_trayMenu;
    std::unique_ptr<UpdateWindow> m_updateWindow;
    std::unique_ptr<MainWindow> m_mainWindow;
    // Gone before the main window it watches.
    std::unique_ptr<TrayController> m_trayController;
    std::optional<int> m_exitCode;
    ArchiveRequests m_archiveRequests;
};
