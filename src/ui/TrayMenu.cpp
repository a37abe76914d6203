#include "ui/TrayMenu.h"

#include <QMenu>

TrayMenu::TrayMenu() : m_menu(std::make_unique<QMenu>(QStringLiteral("Menu"))) {
    setObjectName(QStringLiteral("trayMenu"));
    m_menu->setObjectName(QStringLiteral("menu"));
    m_settingsAction = m_menu->addAction(QStringLiteral("Settings"));
    m_settingsAction->setObjectName(QStringLiteral("settingsAction"));
    m_aboutAction = m_menu->addAction(QStringLiteral("About"));
    m_aboutAction->setObjectName(QStringLiteral("aboutAction"));
    m_exitAction = m_menu->addAction(QStringLiteral("Exit"));
    m_exitAction->setObjectName(QStringLiteral("exitAction"));

    connect(m_settingsAction, &QAction::triggered, this, &TrayMenu::settingsChosen);
    connect(m_aboutAction, &QAction::triggered, this, &TrayMenu::aboutChosen);
    connect(m_exitAction, &QAction::triggered, this, &TrayMenu::exitChosen);
}

TrayMenu::~TrayMenu() = default;
