#pragma once

#include "core/content/ArchivePlan.h"

#include <QStringList>
#include <QWidget>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class ArchiveInstalls;
class ChoiceList;
class ContentArchives;
class FileSystem;
class FolderWatcher;
class Launcher;
class MessageBoxes;
class Settings;
class Trash;
class UncaughtFailures;
class UrlOpener;
class QLabel;
class QPushButton;

// What the lists' menus and drops reach besides the files: the desktop's trash and the installer of
// downloaded archives.
struct ContentServices {
    Trash& trash;
    ContentArchives& archives;
};

// The main window: the game folder, the mod and cog pack lists and the Launch button. The other
// windows are somebody else's: the window asks for them through its signals.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(Settings& settings, FileSystem& files, MessageBoxes& boxes, UrlOpener& urls,
               ContentServices content, Launcher& launcher, UncaughtFailures& failures);

    // Lists what the game folder's Mods and Cogs folders hold, nothing picked, and follows them from
    // then on: what is added, removed or renamed there shows in the lists.
    void fillLists();

    // Installs each archive as a mod or cog pack, each confirmed by the player first. droppedOn is
    // the list the archives were dropped on, none when they come from outside the window.
    void installArchives(const QStringList& paths, std::optional<ContentKind> droppedOn);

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
    // What the mod or cog pack folder at folder holds is to be shown.
    void detailsRequested(const QString& folder);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void onLaunchClicked();
    void launch();
    void bringBack();
    void connectLists();
    void onCogPackChanged();
    // The names in the game folder's folder; a failure to read is shown when tell, else logged.
    std::vector<std::string> readList(const char* folder, bool tell);
    // Reads both lists again, keeping what is picked and ticked where it is still there.
    void refreshLists();
    void watchFolders();
    // The game folder's Mods or Cogs folder under the name the disk gives it.
    std::string contentFolder(ContentKind kind) const;
    ChoiceList& listOf(ContentKind kind) const;
    void showListMenu(ContentKind kind, const QPoint& position);
    void openItemFolder(ContentKind kind, const std::string& name);
    void trashItem(ContentKind kind, const std::string& name);
    void pickArchives(ContentKind kind);
    // The names of the files pack clash ships that the ticked pack ships too, one a line.
    QString clashingFiles(std::size_t clash, int ticked) const;

    Settings& m_settings;
    FileSystem& m_files;
    MessageBoxes& m_boxes;
    UrlOpener& m_urls;
    Trash& m_trash;
    Launcher& m_launcher;
    UncaughtFailures& m_failures;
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
    FolderWatcher* m_watcher;
    ArchiveInstalls* m_archiveInstalls;
    bool m_programEnding = false;
    bool m_listsFilled = false;
};
