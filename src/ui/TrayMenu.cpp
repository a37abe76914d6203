#include "ui/TrayMenu.h"

#include "ui/AboutWindow.h"
#include "ui/Application.h"
#include "ui/SettingsWindow.h"

#include <QMenu>

TrayMenu::TrayMenu(Application& app) : QWidget(nullptr, Qt::Window), m_app(app) {
    setObjectName(QStringLiteral("trayMenu"));
    setWindowTitle(QStringLiteral("Form5"));

    m_menu = new QMenu(QStringLiteral("Menu"), this);
    m_menu->setObjectName(QStringLiteral("menu"));
    m_settingsAction = m_menu->addAction(QStringLiteral("Settings"));
    m_settingsAction->setObjectName(QStringLiteral("settingsAction"));
    m_aboutAction = m_menu->addAction(QStringLiteral("About"));
    m_aboutAction->setObjectName(QStringLiteral("aboutAction"));
    m_exitAction = m_menu->addAction(QStringLiteral("Exit"));
    m_exitAction->setObjectName(QStringLiteral("exitAction"));

    UncaughtFailures& failures = m_app;
    connect(m_settingsAction, &QAction::triggered, this, guarded(failures, [this](bool) { showSettings(); }));
    connect(m_aboutAction, &QAction::triggered, this, guarded(failures, [this](bool) { showAbout(); }));
    connect(m_exitAction, &QAction::triggered, this, guarded(failures, [this](bool) { exitProgram(); }));
}

void TrayMenu::popUp(QPoint at) {
    m_menu->exec(at);
}

void TrayMenu::showSettings() {
    Application::showModeless(m_app.settingsWindow());
}

void TrayMenu::showAbout() {
    Application::showModeless(m_app.aboutWindow());
}

void TrayMenu::exitProgram() {
    m_app.endProgram(0);
}
