#include "ui/Application.h"

#include "core/net/Addresses.h"
#include "core/net/UpdateCheck.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramEnd.h"
#include "ui/AboutWindow.h"
#include "ui/GameFolderDialog.h"
#include "ui/MainWindow.h"
#include "ui/SettingsWindow.h"
#include "ui/TrayMenu.h"
#include "ui/UpdateWindow.h"

#include <QCheckBox>
#include <filesystem>

// The pictures are compiled into the static core library, where nothing would pull them into the
// program unless something refers to them. Outside any namespace, as the resource's name is global.
static bool loadResources() {
    Q_INIT_RESOURCE(resources);
    return true;
}

Application::Application(Platform& platform)
    : m_platform(platform), m_settings(platform.store), m_sysTrayIcon(platform.tray),
      m_gameRetitler(platform.windows),
      m_launcher(platform.files, platform.shortcuts, platform.starter, m_gameRetitler, *this),
      m_ipHotkey(
          platform.keys, platform.http, platform.keyboard, platform.addresses.ipService,
          [this] { return m_settings.hotKeyIp(); }, *this),
      m_mainWindow((loadResources(), std::make_unique<MainWindow>(*this, m_settings))) {
    // The hotkey works for the whole run, also while the main window is hidden to the tray.
    m_ipHotkey.start();
}

Application::~Application() = default;

SettingsWindow& Application::settingsWindow() {
    if (!m_settingsWindow)
        m_settingsWindow = std::make_unique<SettingsWindow>(m_settings, *this);
    return *m_settingsWindow;
}

GameFolderDialog& Application::gameFolderDialog() {
    if (!m_gameFolderDialog) {
        m_gameFolderDialog =
            std::make_unique<GameFolderDialog>(*this, m_settings, std::filesystem::current_path().string());
        QObject::connect(m_gameFolderDialog.get(), &GameFolderDialog::closed, m_gameFolderDialog.get(),
                         [this] { m_gameFolderDialog.release()->deleteLater(); });
    }
    return *m_gameFolderDialog;
}

AboutWindow& Application::aboutWindow() {
    if (!m_aboutWindow) {
        m_aboutWindow = std::make_unique<AboutWindow>();
        // Closing runs inside the window's own event handler, so it goes once that has returned.
        QObject::connect(m_aboutWindow.get(), &AboutWindow::closed, m_aboutWindow.get(),
                         [this] { m_aboutWindow.release()->deleteLater(); });
    }
    return *m_aboutWindow;
}

TrayMenu& Application::trayMenu() {
    if (!m_trayMenu)
        m_trayMenu = std::make_unique<TrayMenu>(*this);
    return *m_trayMenu;
}

void Application::showModeless(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

UpdateWindow& Application::updateWindow() {
    if (!m_updateWindow)
        m_updateWindow = std::make_unique<UpdateWindow>(m_platform.urls, m_platform.addresses, *this);
    return *m_updateWindow;
}

void Application::checkForUpdates() {
    if (newerVersionPublished(m_platform.http, m_platform.addresses.versionFile))
        updateWindow().show();
}

bool Application::start() {
    try {
        if (!m_mainWindow->start())
            return false;
    } catch (const std::exception& failure) {
        report(failure);
    }
    if (m_ended)
        return false;
    m_mainWindow->show();
    return true;
}

void Application::endProgram(int exitCode) {
    m_sysTrayIcon.remove();
    m_ended = true;
    m_platform.programEnd.end(exitCode);
}

void Application::report(const std::exception& failure) {
    if (m_ended)
        return;
    m_platform.boxes.show(QString::fromUtf8(failure.what()), QStringLiteral("Oxbrindle"),
                          MessageIcon::Critical);
    endProgram(1);
}
