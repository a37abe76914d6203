#pragma once

#include <QString>

// Where the settings are kept: Oxbrindle/Oxbrindle.ini under the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config).
namespace SettingsFile {

// Oxbrindle/Oxbrindle.ini, relative to the configuration folder.
QString relativePath();

// The same under configFolder.
QString in(const QString& configFolder);

} // namespace SettingsFile
