#pragma once

#include <QWidget>
#include <string>

class Application;
class FolderListBox;
class QPushButton;

// The game folder picker. "OK" takes the folder list's current folder as the game folder when it
// holds jk.exe. Closing the window discards it; the next opening builds it anew.
class Form2 : public QWidget {
    Q_OBJECT
public:
    // startFolder is where the folder list begins: the program's working folder.
    Form2(Application& app, const std::string& startFolder);

    FolderListBox& Dir1() { return *m_dir1; }
    QPushButton& Command1() { return *m_command1; }

Q_SIGNALS:
    // The window has been closed and is to go.
    void Unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Command1_Click();

    Application& m_app;
    FolderListBox* m_dir1;
    QPushButton* m_command1;
};
