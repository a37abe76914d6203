#include "ui/StartupSettings.h"

#include "core/settings/AppSettings.h"
#include "ui/SettingsWindow.h"

#include <QCheckBox>

namespace StartupSettings {

void restore(AppSettings& settings, const std::function<SettingsWindow&()>& settingsWindow) {
    if (settings.read(AppSettings::FirstRun).isEmpty()) {
        settings.write(AppSettings::FirstRun, QStringLiteral("ran ;p"));
        settings.write(AppSettings::HotKeyIp, QStringLiteral("1"));
        settings.write(AppSettings::WindowGui, QStringLiteral("1"));
        settings.write(AppSettings::WindowGuiTextLog, QStringLiteral("0"));
        settings.write(AppSettings::CheckForUpdates, QStringLiteral("1"));
        return;
    }

    using Box = QCheckBox& (SettingsWindow::*)();
    const std::pair<const char*, Box> flags[] = {
        {AppSettings::HotKeyIp, &SettingsWindow::hotKeyIpBox},
        {AppSettings::WindowGui, &SettingsWindow::windowGuiBox},
        {AppSettings::WindowGuiTextLog, &SettingsWindow::textLogBox},
        {AppSettings::CheckForUpdates, &SettingsWindow::checkForUpdatesBox},
        {AppSettings::AllowMultipleInstances, &SettingsWindow::multipleInstancesBox},
    };
    for (const auto& [key, box] : flags) {
        if (settings.read(QString::fromLatin1(key)) == QLatin1String("1"))
            (settingsWindow().*box)().setChecked(true);
    }
}

} // namespace StartupSettings
