#include "core/Log.h"

#define OXB_DEFINE_LOG_CATEGORY(function, name) Q_LOGGING_CATEGORY(function, name, QtInfoMsg)
OXB_LOG_CATEGORIES(OXB_DEFINE_LOG_CATEGORY)
#undef OXB_DEFINE_LOG_CATEGORY

QStringList logCategoryNames() {
#define OXB_LOG_CATEGORY_NAME(function, name) QStringLiteral(name),
    return {OXB_LOG_CATEGORIES(OXB_LOG_CATEGORY_NAME)};
#undef OXB_LOG_CATEGORY_NAME
}
