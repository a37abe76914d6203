#pragma once

#include <QLoggingCategory>
#include <QStringList>

// The program's areas, as QT_LOGGING_RULES names them ("oxbrindle.launch.debug=true"). Warnings and
// information are on by default and reach the log file; debug output is off until a rule turns it on.
// This table is the one list of them: the categories, the list in --help and the README's list (held
// against it by LogCategoriesTest) are made from it. A name, once out, stays: players' rules use it.
#define OXB_LOG_CATEGORIES(X)                                                                                \
    X(lcContent, "oxbrindle.content")                                                                        \
    X(lcLaunch, "oxbrindle.launch")                                                                          \
    X(lcNet, "oxbrindle.net")                                                                                \
    X(lcSettings, "oxbrindle.settings")                                                                      \
    X(lcTray, "oxbrindle.tray")                                                                              \
    X(lcPlatform, "oxbrindle.platform")                                                                      \
    /* store files that could not be read or made no sense, and so the stores that were skipped */           \
    X(lcInstalls, "oxbrindle.installs")

#define OXB_DECLARE_LOG_CATEGORY(function, name) Q_DECLARE_LOGGING_CATEGORY(function)
OXB_LOG_CATEGORIES(OXB_DECLARE_LOG_CATEGORY)
#undef OXB_DECLARE_LOG_CATEGORY

// The categories' names, in the table's order.
QStringList logCategoryNames();
