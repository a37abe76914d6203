#pragma once

#include <QLoggingCategory>

// Store files that could not be read or made no sense: the store is skipped and the reason logged,
// so a player missing an install can find out why with QT_LOGGING_RULES="oxbrindle.installs=true".
Q_DECLARE_LOGGING_CATEGORY(lcInstalls)
