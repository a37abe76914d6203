#include "core/settings/AppSettings.h"

#include "platform/SettingsStore.h"

namespace {
const QString application = QStringLiteral("Oxbrindle");
const QString section = QStringLiteral("Settings");
} // namespace

QString AppSettings::read(const QString& key) {
    return m_store.read(application, section, key, QString());
}

void AppSettings::write(const QString& key, const QString& value) {
    m_store.write(application, section, key, value);
}
