#include "core/settings/SettingsFile.h"

namespace SettingsFile {

QString relativePath(const QString& application) {
    return application + u'/' + application + QStringLiteral(".ini");
}

QString in(const QString& configFolder, const QString& application) {
    return configFolder + u'/' + relativePath(application);
}

} // namespace SettingsFile
