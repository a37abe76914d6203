#pragma once

#include <QWidget>
#include <cstddef>
#include <string>

class ChoiceList;
class FileSystem;
class Launcher;
class MessageBoxes;
class Settings;
class UncaughtFailures;
class UrlOpener;
class QLabel;
class QPushButton;

// The main window: the game folder, the mod and cog pack lists and the Launch button. The other
// windows are somebody else's: the window asks for them through its signals.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(Settings& settings, FileSystem& files, MessageBoxes& boxes, UrlOpener& urls,
               Launcher& launcher, UncaughtFailures& failures);

    // Lists what the game folder's Mods and Cogs folders hold.
    void fillLists();

    // The program is ending. Ending closes every box still open, so a launch waiting on one would
    // otherwise go on and start the game the player has just said goodbye to.
    void programEnding() { m_programEnding = true; }

Q_SIGNALS:
    void aboutRequested();
    void gameFolderPickerRequested();
    void settingsRequested();
    // The shortcut is written and the game is about to start: the window makes way for it.
    void handingOverToGame();
    // Closing the main window ends the whole program, whatever else is open.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void onLaunchClicked();
    void launch();
    void bringBack();
    void onCogPackChanged();
    void fillList(ChoiceList& list, const char* folder);
    // The names of the files pack clash ships that the ticked pack ships too, one a line.
    QString clashingFiles(std::size_t clash, int ticked) const;

    Settings& m_settings;
    FileSystem& m_files;
    MessageBoxes& m_boxes;
    UrlOpener& m_urls;
    Launcher& m_launcher;
    QLabel* m_gameFolderHeading;
    QPushButton* m_gameFolderButton;
    QLabel* m_gameFolderLabel;
    QPushButton* m_settingsButton;
    QPushButton* m_aboutButton;
    QLabel* m_modsHeading;
    ChoiceList* m_modList;
    QLabel* m_cogsHeading;
    ChoiceList* m_cogPackList;
    QPushButton* m_launchButton;
    bool m_programEnding = false;
};
