#pragma once

#include <QObject>
#include <QPoint>
#include <memory>

class QAction;
class QMenu;

// The tray icon's pop-up menu, whose choices it passes on as signals.
class TrayMenu : public QObject {
    Q_OBJECT
public:
    TrayMenu();
    ~TrayMenu() override;

    // Returns when the menu has closed, after the chosen item's handler has run.
    void popUp(QPoint at);

Q_SIGNALS:
    void settingsChosen();
    void aboutChosen();
    void exitChosen();

private:
    // A pop-up of its own: no window owns it.
    std::unique_ptr<QMenu> m_menu;
    QAction* m_settingsAction;
    QAction* m_aboutAction;
    QAction* m_exitAction;
};
