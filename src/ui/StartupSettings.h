#pragma once

#include <functional>

class AppSettings;
class SettingsWindow;

namespace StartupSettings {

// First run: writes the defaults and ticks nothing, so they only take effect at the next start.
// Later runs: ticks each box whose key holds exactly "1"; each tick runs the box's own handler,
// which writes the key again and applies the windowed-launch exclusion. The settings window is
// asked for only when a box is ticked, since asking creates it.
void restore(AppSettings& settings, const std::function<SettingsWindow&()>& settingsWindow);

} // namespace StartupSettings
