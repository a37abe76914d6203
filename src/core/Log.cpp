#include "core/Log.h"

Q_LOGGING_CATEGORY(lcContent, "oxbrindle.content", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLaunch, "oxbrindle.launch", QtInfoMsg)
Q_LOGGING_CATEGORY(lcNet, "oxbrindle.net", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSettings, "oxbrindle.settings", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTray, "oxbrindle.tray", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlatform, "oxbrindle.platform", QtInfoMsg)
