#pragma once

#include "core/GameFolder.h"
#include "core/installs/Install.h"

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

class FileSystem;
class FolderList;
class InstallFinder;
class InstallList;
class MessageBoxes;
class QPushButton;
class Settings;
class UncaughtFailures;

// The game folder picker. "OK" takes the folder list's current folder as the game folder when it
// holds jk.exe; above the list, the installs the stores know of are taken with one click. Closing
// the window discards it; the next opening builds it anew.
class GameFolderWindow : public QWidget {
    Q_OBJECT
public:
    // startFolder is where the folder list begins: the program's working folder. found are the
    // installs to list; with none the window holds the folder list and its button alone.
    GameFolderWindow(Settings& settings, FileSystem& files, MessageBoxes& boxes, InstallFinder& installs,
                     UncaughtFailures& failures, const std::string& startFolder, std::vector<Install> found);

    // Puts a found install forward, so that Enter or "OK" takes it; nothing is taken yet.
    void selectInstall(int row);

Q_SIGNALS:
    // The window has been closed and is to go.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void acceptFolder();
    void acceptInstall(int row);
    // current is a folder without its final '/'; known is its install when the player picked one.
    void take(const std::string& current, const std::optional<Install>& known);
    // Stores the folder with its install's runner, or the system's Wine where no store knows it.
    void settle(const GameFolder& folder, const std::optional<Install>& install);

    Settings& m_settings;
    FileSystem& m_files;
    MessageBoxes& m_boxes;
    InstallFinder& m_installs;
    UncaughtFailures& m_failures;
    InstallList* m_installList = nullptr;
    FolderList* m_folderList;
    QPushButton* m_okButton;
};
