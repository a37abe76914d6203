#include "qt/IniSettingsStore.h"

#include "core/Log.h"

#include <QDir>
#include <QFileInfo>

IniSettingsStore::IniSettingsStore(QString folder) : m_folder(std::move(folder)) {}

IniSettingsStore::~IniSettingsStore() = default;

QString IniSettingsStore::fileFor(const QString& application) const {
    return m_folder + '/' + application + '/' + application + ".ini";
}

QSettings& IniSettingsStore::settingsFor(const QString& application) {
    auto& slot = m_files[application];
    if (!slot)
        slot = std::make_unique<QSettings>(fileFor(application), QSettings::IniFormat);
    return *slot;
}

QString IniSettingsStore::read(const QString& application, const QString& section, const QString& key,
                               const QString& defaultValue) {
    QSettings& settings = settingsFor(application);
    const QVariant value = settings.value(section + '/' + key);
    if (settings.status() == QSettings::FormatError)
        throw SettingsStoreError(
            QStringLiteral("The settings file %1 is damaged.").arg(settings.fileName()).toStdString());
    return value.isValid() ? value.toString() : defaultValue;
}

void IniSettingsStore::write(const QString& application, const QString& section, const QString& key,
                             const QString& value) {
    QSettings& settings = settingsFor(application);
    const QString name = section + '/' + key;
    // Every start writes the game folder back unchanged; an unchanged value needs no disk write.
    if (settings.contains(name) && settings.value(name) == QVariant(value))
        return;
    const QString file = settings.fileName();
    // QSettings creates missing folders silently or not at all; make the failure visible instead.
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        throw SettingsStoreError(QStringLiteral("Cannot create the settings folder %1.")
                                     .arg(QFileInfo(file).absolutePath())
                                     .toStdString());
    settings.setValue(name, value);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw SettingsStoreError(
            QStringLiteral("Cannot save the setting %1 to %2: the file cannot be written.")
                .arg(key, file)
                .toStdString());
    // Only the name: the log is for sending to others, and the values are the player's.
    qCInfo(lcSettings).noquote() << "Settings written:" << name << "to" << file;
}
