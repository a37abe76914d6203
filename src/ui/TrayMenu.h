#pragma once

#include <QPoint>
#include <QWidget>

class Application;
class QAction;
class QMenu;

// Never shown: it only owns the tray icon's pop-up menu.
class TrayMenu : public QWidget {
    Q_OBJECT
public:
    explicit TrayMenu(Application& app);

    QMenu& menu() { return *m_menu; }
    QAction& settingsAction() { return *m_settingsAction; }
    QAction& aboutAction() { return *m_aboutAction; }
    QAction& exitAction() { return *m_exitAction; }

    // Returns when the menu has closed, after the chosen item's handler has run.
    void popUp(QPoint at);

private:
    void showSettings();
    void showAbout();
    void exitProgram();

    Application& m_app;
    QMenu* m_menu;
    QAction* m_settingsAction;
    QAction* m_aboutAction;
    QAction* m_exitAction;
};
