#pragma once

#include "core/settings/Settings.h"

#include <QWidget>

class QCheckBox;
class UncaughtFailures;

// The five switches of the settings. Each box shows its setting and follows it; ticking or unticking
// a box sets it, and a switch-on the settings refuse unticks the box again.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    SettingsWindow(Settings& settings, UncaughtFailures& failures);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void bind(QCheckBox& box, Settings::Key key, UncaughtFailures& failures);
    QCheckBox* boxFor(Settings::Key key) const;
    void showSetting(Settings::Key key);

    Settings& m_settings;
    QCheckBox* m_windowGuiBox;
    QCheckBox* m_ipHotkeyBox;
    QCheckBox* m_textLogBox;
    QCheckBox* m_checkForUpdatesBox;
    QCheckBox* m_multipleInstancesBox;
};
