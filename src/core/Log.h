#pragma once

#include <QLoggingCategory>

// The program's areas, as QT_LOGGING_RULES names them ("oxbrindle.launch.debug=true"). Warnings and
// information are on by default and reach the log file; debug output is off until a rule turns it on.
Q_DECLARE_LOGGING_CATEGORY(lcContent)
Q_DECLARE_LOGGING_CATEGORY(lcLaunch)
Q_DECLARE_LOGGING_CATEGORY(lcNet)
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
Q_DECLARE_LOGGING_CATEGORY(lcTray)
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
