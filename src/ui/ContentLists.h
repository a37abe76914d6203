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
class MessageBoxes;
class Settings;
class Trash;
class UncaughtFailures;
class UrlOpener;

// What the lists' menus and drops reach besides the files: the desktop's trash and the installer of
// downloaded archives.
struct ContentServices {
    Trash& trash;
    ContentArchives& archives;
};

// The game folder's mods to choose one of and cog packs to tick, as the Mods and Cogs folders hold
// them now. Archives dropped on a list, or picked from its menu, are installed into it; an item's
// menu opens, trashes or describes it. A ticked pack that ships a file another ticked pack ships is
// unticked again, with a box naming the files.
class ContentLists : public QWidget {
    Q_OBJECT
public:
    // parent is the main window: the boxes and dialogs the lists open belong to it.
    ContentLists(Settings& settings, FileSystem& files, MessageBoxes& boxes, UrlOpener& urls,
                 ContentServices content, UncaughtFailures& failures, QWidget* parent);

    // Lists what the game folder's Mods and Cogs folders hold, nothing picked, and follows them from
    // then on: what is added, removed or renamed there shows in the lists.
    void fill();

    // Installs each archive as a mod or cog pack, each confirmed by the player first. droppedOn is
    // the list the archives were dropped on, none when they come from outside the window.
    void installArchives(const QStringList& paths, std::optional<ContentKind> droppedOn);

    // Empty when no mod is chosen.
    std::string chosenMod() const;
    // In list order.
    std::vector<std::string> tickedCogPacks() const;

Q_SIGNALS:
    // What the mod or cog pack folder at folder holds is to be shown.
    void detailsRequested(const QString& folder);

private:
    void connectLists();
    void onCogPackChanged();
    // The names in the game folder's folder; a failure to read is shown when tell, else logged.
    std::vector<std::string> readList(const char* folder, bool tell);
    // Reads both lists again, keeping what is picked and ticked where it is still there.
    void refresh();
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
    UncaughtFailures& m_failures;
    ChoiceList* m_modList;
    ChoiceList* m_cogPackList;
    FolderWatcher* m_watcher;
    ArchiveInstalls* m_archiveInstalls;
    bool m_filled = false;
};
