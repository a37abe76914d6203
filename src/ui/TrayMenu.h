#pragma once

#include <QPoint>
#include <QWidget>

class QAction;
class QMenu;

// Never shown: it only owns the tray icon's pop-up menu, whose choices it passes on as signals.
class TrayMenu : public QWidget {
    Q_OBJECT
public:
    TrayMenu();

    QMenu& menu() { return *m_menu; }
    QAction& settingsAction() { return *m_settingsAction; }
    QAction& aboutAction() { return *m_aboutAction; }
    QAction& exitAction() { return *m_exitAction; }

    // Returns when the menu has closed, after the chosen item's handler has run.
    void popUp(QPoint at);

Q_SIGNALS:
    void settingsChosen();
    void aboutChosen();
    void exitChosen();

private:
    QMenu* m_menu;
    QAction* m_settingsAction;
    QAction* m_aboutAction;
    QAction* m_exitAction;
};
