#pragma once

#include "platform/SettingsStore.h"
#include "qt/IniFileCheck.h"

#include <QSettings>
#include <map>
#include <memory>

// One INI file per application under a configuration folder (the XDG one in production):
// <folder>/<application>/<application>.ini, one [section] per section. A damaged file is renamed
// to <application>.ini.damaged-<date and time> when first read, and the store starts empty. A file
// that cannot be written is left as it is: what is written holds until the store ends, and a
// notice says so once.
class IniSettingsStore : public SettingsStore {
public:
    explicit IniSettingsStore(QString folder);
    ~IniSettingsStore() override;

    QString read(const QString& application, const QString& section, const QString& key,
                 const QString& defaultValue) override;
    void write(const QString& application, const QString& section, const QString& key,
               const QString& value) override;
    QStringList takeNotices() override;

    QString fileFor(const QString& application) const;

private:
    struct File {
        std::unique_ptr<QSettings> settings;
        IniFileCheck check;
    };

    File& fileOf(const QString& application);
    // Renames a damaged file out of the way, keeping its bytes for the player to look at.
    void setAside(const QString& file);
    // A write the file did not take: the value holds for this run, and the player hears of it once.
    void keepForThisRun(const QString& key, const QString& path);

    QString m_folder;
    std::map<QString, File> m_files;
    QStringList m_notices;
    bool m_toldUnwritable = false;
};
