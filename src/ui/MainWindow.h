#pragma once

#include "core/content/ArchivePlan.h"
#include "ui/ContentLists.h"

#include <QStringList>
#include <QWidget>
#include <optional>

class FileSystem;
class Launcher;
class MessageBoxes;
class Settings;
class UncaughtFailures;
class UrlOpener;
class QLabel;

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

    Settings& m_settings;
    MessageBoxes& m_boxes;
    UrlOpener& m_urls;
    Launcher& m_launcher;
    QLabel* m_gameFolderLabel;
    ContentLists* m_contentLists;
    bool m_programEnding = false;
};
