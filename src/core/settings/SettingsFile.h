#pragma once

#include <QString>

// Where the settings are kept: one INI file in a folder of the application's name under the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config).
namespace SettingsFile {

// The name the program keeps its settings under.
inline constexpr char Application[] = "Oxbrindle";

// <application>/<application>.ini, relative to the configuration folder.
QString relativePath(const QString& application = QString::fromLatin1(Application));

// The same under configFolder.
QString in(const QString& configFolder, const QString& application = QString::fromLatin1(Application));

} // namespace SettingsFile
