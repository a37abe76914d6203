#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

class Application;
class ChangeLabel;
class MarkerListBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The main window: owner of the program's lifetime and of every control the other windows work on.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(Application& app);

    // The startup sequence. False when another copy already runs: then nothing was shown or written.
    bool Form_Load();

    // The game folder, as the caption of JKPath holds it: ends in '/' or is empty.
    QString gameFolder() const;
    std::string gameFolderPath() const;

    ChangeLabel& JKPath() { return *m_jkPath; }
    MarkerListBox& List1() { return *m_list1; }
    MarkerListBox& List2() { return *m_list2; }
    QLineEdit& Text1() { return *m_text1; }
    QPushButton& Command1() { return *m_command1; }
    QPushButton& Command2() { return *m_command2; }
    QPushButton& Command3() { return *m_command3; }
    QPushButton& Command4() { return *m_command4; }
    QTimer& Timer1() { return *m_timer1; }
    QTimer& JKChangeTitle() { return *m_jkChangeTitle; }

    // Clears Resource/Cog/ of .cog files and copies in the packs ticked in List2, into the game
    // folder JKPath holds now. Fails silently, step by step: the launch calls it and goes on.
    void InstallSelectedCogs();

    // Takes the window off the screen, to come back through the tray icon. Without a notification
    // area it minimises instead, and hides once one appears: a hidden window would be lost for good.
    void HideToTray();

    // The last mouse message from the tray icon, and whether one is being acted on.
    int TrayMessage() const { return m_trayMessage; }
    bool TrayBusy() const { return m_trayBusy; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void JKPath_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void JKChangeTitle_Timer();
    void launch();
    void bringBack();
    void List2_Change();
    void Form_Resize();
    void TrayWindowMessage(std::uint32_t message, int x);
    void Form_MouseMove(short Button, short Shift, float X, float Y);
    void FillModList();
    void FillCogList();
    void fillList(MarkerListBox& list, const char* folder);

    Application& m_app;
    QLabel* m_label2;
    QPushButton* m_command2;
    ChangeLabel* m_jkPath;
    QPushButton* m_command4;
    QPushButton* m_command1;
    QLabel* m_label1;
    MarkerListBox* m_list1;
    QLabel* m_label3;
    MarkerListBox* m_list2;
    QPushButton* m_command3;
    QLineEdit* m_text1;
    QTimer* m_timer1;
    QTimer* m_jkChangeTitle;
    int m_trayMessage = 0;
    bool m_trayBusy = false;
    bool m_waitingForTrayHost = false;
};
