#pragma once

#include <QWidget>
#include <string>

class FileSystem;
class FolderList;
class InstallFinder;
class MessageBoxes;
class QPushButton;
class Settings;
class UncaughtFailures;

// The game folder picker. "OK" takes the folder list's current folder as the game folder when it
// holds jk.exe. Closing the window discards it; the next opening builds it anew.
class GameFolderDialog : public QWidget {
    Q_OBJECT
public:
    // startFolder is where the folder list begins: the program's working folder.
    GameFolderDialog(Settings& settings, FileSystem& files, MessageBoxes& boxes, InstallFinder& installs,
                     UncaughtFailures& failures, const std::string& startFolder);

    FolderList& folderList() { return *m_folderList; }
    QPushButton& okButton() { return *m_okButton; }

Q_SIGNALS:
    // The window has been closed and is to go.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void acceptFolder();

    Settings& m_settings;
    FileSystem& m_files;
    MessageBoxes& m_boxes;
    InstallFinder& m_installs;
    FolderList* m_folderList;
    QPushButton* m_okButton;
};
