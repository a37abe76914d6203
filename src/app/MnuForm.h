#pragma once

#include <QPoint>
#include <QWidget>

class Application;
class QAction;
class QMenu;

// Never shown: it only owns the tray icon's pop-up menu.
class MnuForm : public QWidget {
    Q_OBJECT
public:
    explicit MnuForm(Application& app);

    QMenu& mnu() { return *m_mnu; }
    QAction& mnuSettings() { return *m_mnuSettings; }
    QAction& mnuAbout() { return *m_mnuAbout; }
    QAction& mnuExit() { return *m_mnuExit; }

    // Returns when the menu has closed, after the chosen item's handler has run.
    void PopupMenu(QPoint at);

private:
    void mnuSettings_Click();
    void mnuAbout_Click();
    void mnuExit_Click();

    Application& m_app;
    QMenu* m_mnu;
    QAction* m_mnuSettings;
    QAction* m_mnuAbout;
    QAction* m_mnuExit;
};
