#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

class Application;
class ChoiceList;
class Settings;
class QLabel;
class QPushButton;

// The main window: owner of the program's lifetime and of every control the other windows work on.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(Application& app, Settings& settings);

    // The startup sequence. False when another copy already runs: then nothing was shown or written.
    bool start();

    // The game folder setting: ends in '/' or is empty.
    QString gameFolder() const;
    std::string gameFolderPath() const;

    // Shows the game folder setting.
    QLabel& gameFolderLabel() { return *m_gameFolderLabel; }
    ChoiceList& modList() { return *m_modList; }
    ChoiceList& cogPackList() { return *m_cogPackList; }
    QPushButton& aboutButton() { return *m_aboutButton; }
    QPushButton& gameFolderButton() { return *m_gameFolderButton; }
    QPushButton& launchButton() { return *m_launchButton; }
    QPushButton& settingsButton() { return *m_settingsButton; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showAbout();
    void showGameFolderDialog();
    void onLaunchClicked();
    void showSettings();
    void launch();
    void bringBack();
    void onCogPackChanged();
    void fillModList();
    void fillCogPackList();
    void fillList(ChoiceList& list, const char* folder);

    Application& m_app;
    Settings& m_settings;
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
};
