#pragma once

#include <QWidget>

class AppSettings;
class QCheckBox;
class UncaughtFailures;

// The five live settings. Each box is the setting itself: readers look at the box, and every change,
// by the player or by the program, is written to the store at once.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    SettingsWindow(AppSettings& settings, UncaughtFailures& failures);

    QCheckBox& windowGuiBox() { return *m_windowGuiBox; }                 // windowgui
    QCheckBox& hotKeyIpBox() { return *m_hotKeyIpBox; }                   // HotKeyIp
    QCheckBox& textLogBox() { return *m_textLogBox; }                     // windowguitextlog
    QCheckBox& checkForUpdatesBox() { return *m_checkForUpdatesBox; }     // CheckForUpdates
    QCheckBox& multipleInstancesBox() { return *m_multipleInstancesBox; } // GameRetitler

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void onWindowGuiToggled();
    void onHotKeyIpToggled();
    void onTextLogToggled();
    void onCheckForUpdatesToggled();
    void onMultipleInstancesToggled();
    void writeBox(const char* key, const QCheckBox& box);

    AppSettings& m_settings;
    QCheckBox* m_windowGuiBox;
    QCheckBox* m_hotKeyIpBox;
    QCheckBox* m_textLogBox;
    QCheckBox* m_checkForUpdatesBox;
    QCheckBox* m_multipleInstancesBox;
};
