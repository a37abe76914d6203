#pragma once

#include <QObject>
#include <memory>

class QAction;
class QMenu;

// The tray icon's menu, whose choices it passes on as signals. The notification area shows it.
class TrayMenu : public QObject {
    Q_OBJECT
public:
    TrayMenu();
    ~TrayMenu() override;

    // For the icon to hand to the notification area.
    QMenu& menu() { return *m_menu; }

Q_SIGNALS:
    void settingsChosen();
    void aboutChosen();
    void exitChosen();

private:
    // No window owns it: the notification area shows it at the icon.
    std::unique_ptr<QMenu> m_menu;
    QAction* m_settingsAction;
    QAction* m_aboutAction;
    QAction* m_exitAction;
};
