#include "settings/StartupSettings.h"

#include "settings/AppSettings.h"
#include "settings/FrmSettings.h"

#include <QCheckBox>

namespace StartupSettings {

void FirstRunTest(AppSettings& settings, const std::function<FrmSettings&()>& frmSettings) {
    if (settings.read(AppSettings::FirstRun).isEmpty()) {
        settings.write(AppSettings::FirstRun, QStringLiteral("ran ;p"));
        settings.write(AppSettings::HotKeyIp, QStringLiteral("1"));
        settings.write(AppSettings::WindowGui, QStringLiteral("1"));
        settings.write(AppSettings::WindowGuiTextLog, QStringLiteral("0"));
        settings.write(AppSettings::CheckForUpdates, QStringLiteral("1"));
        return;
    }

    using Box = QCheckBox& (FrmSettings::*)();
    const std::pair<const char*, Box> flags[] = {
        {AppSettings::HotKeyIp, &FrmSettings::Check2},
        {AppSettings::WindowGui, &FrmSettings::Check1},
        {AppSettings::WindowGuiTextLog, &FrmSettings::Check3},
        {AppSettings::CheckForUpdates, &FrmSettings::Check4},
        {AppSettings::MultipleInstances, &FrmSettings::Check5},
    };
    for (const auto& [key, box] : flags) {
        if (settings.read(QString::fromLatin1(key)) == QLatin1String("1"))
            (frmSettings().*box)().setChecked(true);
    }
}

} // namespace StartupSettings
