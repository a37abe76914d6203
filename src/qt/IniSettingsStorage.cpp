#include "qt/IniSettingsStorage.h"

#include "core/Log.h"
#include "core/settings/SettingsFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Every key lives in this Group of the file.
const QString Group = QStringLiteral("Settings/");

QString cannotWrite(const QString& key, const QString& path) {
    return QStringLiteral("Cannot save the setting %1 to %2: the file cannot be written.").arg(key, path);
}

} // namespace

IniSettingsStorage::IniSettingsStorage(const QString& folder) : m_path(SettingsFile::in(folder)) {}

IniSettingsStorage::~IniSettingsStorage() = default;

IniSettingsStorage::File& IniSettingsStorage::file() {
    File& slot = m_file;
    if (slot.settings)
        return slot;
    const QString& name = m_path;
    const QFileInfo info(name);
    if (info.exists()) {
        // Anything but a plain file (a pipe would hold the read for good) is as unusable as garbage.
        QFile file(name);
        if (info.isFile() && file.open(QIODevice::ReadOnly))
            slot.check = IniFileCheck::of(file.readAll());
        else
            slot.check.damaged = !info.isFile();
        if (!slot.check.damaged) {
            QSettings settings(name, QSettings::IniFormat);
            slot.check.damaged = settings.status() == QSettings::FormatError;
        }
        if (slot.check.damaged) {
            setAside(name);
            slot.check = {};
        }
    }
    slot.settings = std::make_unique<QSettings>(name, QSettings::IniFormat);
    return slot;
}

void IniSettingsStorage::setAside(const QString& file) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString aside = file + QStringLiteral(".damaged-") + stamp;
    for (int again = 2; QFileInfo::exists(aside); ++again)
        aside = file + QStringLiteral(".damaged-") + stamp + u'-' + QString::number(again);
    if (!QFile::rename(file, aside))
        throw SettingsStorageError(
            QStringLiteral("The settings file %1 is damaged, and it cannot be moved aside to start anew. "
                           "Remove or rename it.")
                .arg(file)
                .toStdString());
    m_notices << QStringLiteral("The settings file %1 was damaged. It has been kept as %2, and Oxbrindle "
                                "starts with its default settings.")
                     .arg(file, aside);
}

QString IniSettingsStorage::read(const QString& key, const QString& defaultValue) {
    File& file = this->file();
    const QString name = Group + key;
    if (file.check.undecodable.contains(name))
        throw UndecodableSettingError(QStringLiteral("The setting %1 in %2 is not UTF-8 text.")
                                          .arg(key, file.settings->fileName())
                                          .toStdString());
    const QVariant value = file.settings->value(name);
    return value.isValid() ? value.toString() : defaultValue;
}

void IniSettingsStorage::write(const QString& key, const QString& value) {
    save(key, value, true);
}

void IniSettingsStorage::writeUnasked(const QString& key, const QString& value) {
    save(key, value, false);
}

void IniSettingsStorage::save(const QString& key, const QString& value, bool asked) {
    File& file = this->file();
    QSettings& settings = *file.settings;
    const QString name = Group + key;
    // Every start writes the game folder back unchanged; an unchanged value needs no disk write.
    const bool replacesUndecodable = file.check.undecodable.erase(name) > 0;
    if (!replacesUndecodable && settings.contains(name) && settings.value(name) == QVariant(value))
        return;
    const QString path = settings.fileName();
    // QSettings creates missing folders silently or not at all; make the failure visible instead.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw SettingsStorageError(QStringLiteral("Cannot create the settings folder %1.")
                                       .arg(QFileInfo(path).absolutePath())
                                       .toStdString());
    settings.setValue(name, value);
    settings.sync();
    // Only AccessError says the file was not written: FormatError stays set for good once Qt has
    // read past a byte-order mark, writes that succeed included.
    if (settings.status() == QSettings::AccessError)
        return keepForThisRun(key, path, asked);
    // Only the name: the log is for sending to others, and the values are the player's.
    qCInfo(lcSettings).noquote() << "Settings written:" << name << "to" << path;
    if (file.check.undecodable.empty())
        return;
    // QSettings wrote back what it made of the values that are not valid UTF-8; put their bytes back.
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly))
        throw SettingsStorageError(cannotWrite(key, path).toStdString());
    const QByteArray restored = file.check.restoreUndecodable(written.readAll());
    QSaveFile save(path);
    if (!save.open(QIODevice::WriteOnly) || save.write(restored) != restored.size() || !save.commit())
        throw SettingsStorageError(cannotWrite(key, path).toStdString());
}

void IniSettingsStorage::keepForThisRun(const QString& key, const QString& path, bool asked) {
    // A settings file made read-only is the player's choice, not a failure: QSettings keeps the value
    // in memory, where every later read finds it, and retries the whole file with each write.
    qCInfo(lcSettings).noquote() << "Settings not written:" << key << "to" << path;
    // A box at every start, before the player changed anything, for what the program refreshes on
    // its own would only nag: the file stays as the player made it, as they meant.
    if (!asked || std::exchange(m_toldUnwritable, true))
        return;
    m_notices << cannotWrite(key, path) +
                     QStringLiteral(" Your changes count until Oxbrindle ends; the file stays as it is.");
}

QStringList IniSettingsStorage::takeNotices() {
    return std::exchange(m_notices, {});
}
