#include "core/settings/SettingsFile.h"

namespace SettingsFile {

QString relativePath() {
    return QStringLiteral("Oxbrindle/Oxbrindle.ini");
}

QString in(const QString& configFolder) {
    return configFolder + u'/' + relativePath();
}

} // namespace SettingsFile
