#include "ui/AppController.h"

#include "core/Log.h"
#include "core/PathText.h"
#include "core/content/ContentDetails.h"
#include "core/content/ContentFolders.h"
#include "core/installs/InstallFinder.h"
#include "core/net/Addresses.h"
#include "core/net/UpdateCheck.h"
#include "core/settings/StoredInstall.h"
#include "platform/FileHandOver.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "platform/SingleInstance.h"
#include "ui/AboutWindow.h"
#include "ui/ContentDetailsWindow.h"
#include "ui/GameFolderWindow.h"
#include "ui/MainWindow.h"
#include "ui/ProgramIcon.h"
#include "ui/SettingsWindow.h"
#include "ui/TrayController.h"
#include "ui/TrayMenu.h"
#include "ui/UpdateWindow.h"
#include "ui/WhenOnScreen.h"
#include "ui/WorkerCall.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <filesystem>

// The pictures are compiled into the static ui library, where the linker would drop them unless
// something refers to them. Outside any namespace, as the resource's name is global.
static bool loadResources() {
    Q_INIT_RESOURCE(resources);
    return true;
}

AppController::AppController(Platform& platform)
    : m_platform(platform),
      m_failures(
          platform.boxes, [this] { return ended(); }, [this](int exitCode) { endProgram(exitCode); }),
      m_settings(platform.settingsStorage), m_gameRetitler(platform.windows),
      m_launcher(platform.files, platform.shortcuts, platform.launchProbes, platform.starter, m_gameRetitler,
                 m_failures),
      m_ipHotkey(
          platform.keys, platform.http, platform.keyboard, platform.addresses.ipService,
          [this] { return m_settings.ipHotkey(); }, m_failures),
      m_mainWindow((loadResources(),
                    std::make_unique<MainWindow>(m_settings, platform.files, platform.boxes, platform.urls,
                                                 ContentServices{platform.trash, platform.archives},
                                                 m_launcher, m_failures))),
      m_trayController(std::make_unique<TrayController>(
          platform.tray, *m_mainWindow, [this]() -> TrayMenu& { return trayMenu(); }, m_failures)) {
    // Set on the application, every window and box the program opens has it, those Qt makes (a file
    // dialog, a message box) as much as the program's own; on the window alone, the others would show
    // the window manager's blank one.
    QGuiApplication::setWindowIcon(ProgramIcon::make());
    MainWindow* window = m_mainWindow.get();
    QObject::connect(window, &MainWindow::aboutRequested, window,
                     guarded(m_failures, [this] { showAbout(); }));
    QObject::connect(window, &MainWindow::settingsRequested, window,
                     guarded(m_failures, [this] { showSettings(); }));
    QObject::connect(window, &MainWindow::gameFolderPickerRequested, window,
                     guarded(m_failures, [this] { showGameFolderPicker(); }));
    QObject::connect(window, &MainWindow::handingOverToGame, window,
                     [this] { m_trayController->hideToTray(); });
    QObject::connect(window, &MainWindow::closed, window, [this] { endProgram(0); });
    QObject::connect(
        window, &MainWindow::detailsRequested, window,
        guarded(m_failures, [this](const QString& folder) { showContentDetails(pathBytes(folder)); }));
    // Archives handed over from the file manager have no list in mind: the plan tells a cog pack.
    QObject::connect(&m_archiveRequests, &ArchiveRequests::archivesHandedOver, window,
                     guarded(m_failures, [window](const QStringList& paths) {
                         window->installArchives(paths, std::nullopt);
                     }));
    // Queued: a box opened from inside a write would run an event loop in the middle of a change.
    QObject::connect(&m_settings, &Settings::noticesWaiting, window,
                     guarded(m_failures, [this] { showSettingsNotices(); }), Qt::QueuedConnection);
    // The hotkey works for the whole run, also while the main window is hidden to the tray.
    m_ipHotkey.start();
}

AppController::~AppController() = default;

SettingsWindow& AppController::settingsWindow() {
    if (!m_settingsWindow)
        m_settingsWindow = std::make_unique<SettingsWindow>(m_settings, m_failures);
    return *m_settingsWindow;
}

void AppController::showGameFolderPicker() {
    if (m_gameFolderWindow) {
        showModeless(*m_gameFolderWindow);
        return;
    }
    searchStores([this, &installs = m_platform.installs]() -> WorkerCall::Then {
        std::vector<Install> found = installs.findInstalls();
        return [this, found = std::move(found)]() mutable {
            if (ended())
                return;
            // A second press while the stores were read may have made it already.
            if (!m_gameFolderWindow)
                makeGameFolderWindow(std::move(found));
            showModeless(*m_gameFolderWindow);
        };
    });
}

GameFolderWindow& AppController::gameFolderWindow() {
    if (!m_gameFolderWindow)
        makeGameFolderWindow(m_platform.installs.findInstalls());
    return *m_gameFolderWindow;
}

void AppController::makeGameFolderWindow(std::vector<Install> found) {
    m_gameFolderWindow = std::make_unique<GameFolderWindow>(
        m_settings, m_platform.files, m_platform.boxes, m_platform.installs, m_failures,
        std::filesystem::current_path().string(), std::move(found));
    QObject::connect(m_gameFolderWindow.get(), &GameFolderWindow::closed, m_gameFolderWindow.get(),
                     [this] { m_gameFolderWindow.release()->deleteLater(); });
}

AboutWindow& AppController::aboutWindow() {
    if (!m_aboutWindow) {
        m_aboutWindow = std::make_unique<AboutWindow>();
        // Closing runs inside the window's own event handler, so it goes once that has returned.
        QObject::connect(m_aboutWindow.get(), &AboutWindow::closed, m_aboutWindow.get(),
                         [this] { m_aboutWindow.release()->deleteLater(); });
    }
    return *m_aboutWindow;
}

TrayMenu& AppController::trayMenu() {
    if (!m_trayMenu) {
        m_trayMenu = std::make_unique<TrayMenu>();
        TrayMenu* menu = m_trayMenu.get();
        QObject::connect(menu, &TrayMenu::settingsChosen, menu,
                         guarded(m_failures, [this] { showSettings(); }));
        QObject::connect(menu, &TrayMenu::aboutChosen, menu, guarded(m_failures, [this] { showAbout(); }));
        QObject::connect(menu, &TrayMenu::exitChosen, menu, guarded(m_failures, [this] { endProgram(0); }));
    }
    return *m_trayMenu;
}

void AppController::showSettings() {
    showModeless(settingsWindow());
}

void AppController::showAbout() {
    showModeless(aboutWindow());
}

void AppController::showModeless(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

UpdateWindow& AppController::updateWindow() {
    if (!m_updateWindow)
        m_updateWindow = std::make_unique<UpdateWindow>(m_platform.urls, m_platform.addresses, m_failures);
    return *m_updateWindow;
}

void AppController::checkForUpdates() {
    // The fetch may take the HTTP client's whole time limit; the windows stay live meanwhile. The
    // address is copied: the thread must not read what the GUI thread could change.
    auto* check = new WorkerCall(
        [this, &http = m_platform.http,
         versionFile = m_platform.addresses.versionFile]() -> WorkerCall::Then {
            const bool newer = newerVersionPublished(http, versionFile);
            return [this, newer] {
                if (newer && !ended())
                    updateWindow().show();
            };
        },
        m_failures, m_mainWindow.get());
    check->setObjectName(QStringLiteral("updateCheck"));
}

bool AppController::start(const QStringList& files) {
    try {
        if (!startUp(files))
            return false;
    } catch (const std::exception& failure) {
        m_failures.report(failure);
    }
    if (ended())
        return false;
    m_mainWindow->show();
    WhenOnScreen::run(*m_mainWindow, guarded(m_failures, [this, files] {
        startBehindTheWindow();
        receiveFiles(files);
    }));
    return true;
}

bool AppController::startUp(const QStringList& files) {
    // 1. A second copy leaves before it shows or writes anything, handing its files to the first.
    if (m_platform.instance.anotherCopyRunning()) {
        if (files.isEmpty())
            return false;
        if (const std::optional<QString> failure = m_platform.handOver.handOver(files)) {
            m_exitCode = 1;
            // Started from a file manager, this copy has no terminal for the player to read.
            m_platform.boxes.show(nullptr, *failure, QStringLiteral("Oxbrindle"), MessageIcon::Warning);
        }
        return false;
    }
    // 2. and 3. The game folder, then the switches.
    m_settings.load();
    showSettingsNotices();
    // What an install cut short left goes before any window can start another.
    if (!m_settings.gameFolder().isEmpty())
        ContentFolders::removeLeftovers(m_platform.files, m_settings.gameFolder());
    // 4.
    m_mainWindow->fillLists();
    return true;
}

void AppController::receiveFiles(const QStringList& filesAtStart) {
    if (ended())
        return;
    m_platform.handOver.receive(guarded(m_failures,
                                        [this](const QStringList& paths) {
                                            qCInfo(lcContent, "Handed over to install: %s",
                                                   qUtf8Printable(paths.join(QStringLiteral(", "))));
                                            bringToFront();
                                            Q_EMIT m_archiveRequests.archivesHandedOver(paths);
                                        }),
                                guarded(m_failures, [this] { bringToFront(); }));
    if (filesAtStart.isEmpty())
        return;
    qCInfo(lcContent, "Started to install: %s", qUtf8Printable(filesAtStart.join(QStringLiteral(", "))));
    Q_EMIT m_archiveRequests.archivesHandedOver(filesAtStart);
}

void AppController::showContentDetails(const std::string& folder) {
    // A mod may hold thousands of files on a slow disk: they are counted off the GUI thread.
    auto* look = new WorkerCall(
        [this, folder, &files = m_platform.files]() -> WorkerCall::Then {
            ContentDetails details = contentDetails(files, folder);
            return [this, details = std::move(details)] {
                if (ended())
                    return;
                m_contentDetailsWindow = std::make_unique<ContentDetailsWindow>(details);
                showModeless(*m_contentDetailsWindow);
            };
        },
        m_failures, m_mainWindow.get());
    look->setObjectName(QStringLiteral("contentDetails"));
}

void AppController::bringToFront() {
    if (ended())
        return;
    // Out of the minimised state first: a window manager keeps a minimised window iconified when it is
    // only shown and raised.
    m_mainWindow->setWindowState(m_mainWindow->windowState() & ~Qt::WindowMinimized);
    showModeless(*m_mainWindow);
}

void AppController::startBehindTheWindow() {
    // The player may have ended the program before the window's first frame.
    if (ended())
        return;
    // 6. On a first run nothing is switched on yet, so the check waits for the next start. It goes
    // first, as its answer is the slowest to come.
    if (m_settings.checkForUpdates())
        checkForUpdates();
    // 5. Putting the icon up connects to the session bus and waits for the reply.
    m_trayController->showIcon();
    // Without a game folder, the one install found is offered; a game folder gets the runner its
    // store has for it now: the player may have changed their launch options or Proton in the store
    // since, and a runner stored by an older copy of this program lacks what it learnt since. Both
    // read the stores' files.
    if (m_settings.gameFolder().isEmpty())
        offerFoundInstall();
    else
        refreshGameRunner();
}

void AppController::showSettingsNotices() {
    for (const QString& notice : m_settings.takeNotices())
        m_platform.boxes.show(m_mainWindow.get(), notice, QStringLiteral("Oxbrindle"), MessageIcon::Warning);
}

void AppController::refreshGameRunner() {
    const GameFolder folder = m_settings.gameFolder();
    searchStores([this, folder, &installs = m_platform.installs]() -> WorkerCall::Then {
        std::optional<Install> install = installs.installAt(folder.path());
        return [this, folder, install = std::move(install)] {
            // The player may have picked another folder, with its runner, meanwhile.
            if (!install || m_settings.gameFolder() != folder)
                return;
            // An older settings file names no store: whatever is found then replaces its runner.
            const std::optional<Install> before =
                m_settings.gameInstallStore() ? std::optional(storedInstall(m_settings)) : std::nullopt;
            const Install chosen = installToRun(folder.path(), install, before);
            if (before && chosen.store == before->store && chosen.runner == before->runner)
                return;
            qCInfo(lcInstalls, "The game folder's runner is now %s's", storeName(chosen.store));
            m_settings.refreshGameRunner(chosen.store, chosen.runner);
        };
    });
}

void AppController::offerFoundInstall() {
    searchStores([this, &installs = m_platform.installs]() -> WorkerCall::Then {
        std::vector<Install> found = installs.findInstalls();
        return [this, found = std::move(found)]() mutable {
            // A picker opened meanwhile is the player's own doing, a folder picked meanwhile settles
            // it, and several installs are the player's to choose.
            if (m_gameFolderWindow || !m_settings.gameFolder().isEmpty() || found.size() != 1 || ended())
                return;
            makeGameFolderWindow(std::move(found));
            m_gameFolderWindow->selectInstall(0);
            showModeless(*m_gameFolderWindow);
        };
    });
}

void AppController::searchStores(std::function<WorkerCall::Then()> search) {
    // Off the GUI thread: a store's files may be slow to read (a network home, a large library list),
    // and the window stays live meanwhile.
    auto* call = new WorkerCall(std::move(search), m_failures, m_mainWindow.get());
    call->setObjectName(QStringLiteral("storeSearch"));
}

void AppController::endProgram(int exitCode) {
    m_trayController->removeIcon();
    m_mainWindow->programEnding();
    m_exitCode = exitCode;
    // Leaves the event loop once the handler that ends the program has returned, and with it every
    // modal box still open; before the loop runs, start() returns false and main() returns the code.
    // Every setting is on disk already: nothing is left to save.
    QCoreApplication::exit(exitCode);
}
