#pragma once

#include "platform/SettingsStorage.h"
#include "qt/IniFileCheck.h"

#include <QSettings>
#include <memory>

// The program's settings as an INI file under a configuration folder (the XDG one in production):
// <folder>/Oxbrindle/Oxbrindle.ini, every key in its [Settings] group. A damaged file is renamed to
// Oxbrindle.ini.damaged-<date and time> when first read, and the storage starts empty. A file that
// cannot be written is left as it is: what is written holds until the storage ends, and a notice says
// so once.
class IniSettingsStorage : public SettingsStorage {
public:
    explicit IniSettingsStorage(const QString& folder);
    ~IniSettingsStorage() override;

    QString read(const QString& key, const QString& defaultValue) override;
    void write(const QString& key, const QString& value) override;
    void writeUnasked(const QString& key, const QString& value) override;
    QStringList takeNotices() override;

private:
    struct File {
        std::unique_ptr<QSettings> settings;
        IniFileCheck check;
    };

    // Read on first use, so that a damaged file is set aside only when the settings are needed.
    File& file();
    // Renames a damaged file out of the way, keeping its bytes for the player to look at.
    void setAside(const QString& file);
    void save(const QString& key, const QString& value, bool asked);
    // A write the file did not take: the value holds for this run, and the player hears of it once,
    // with the first write they asked for.
    void keepForThisRun(const QString& key, const QString& path, bool asked);

    QString m_path;
    File m_file;
    QStringList m_notices;
    bool m_toldUnwritable = false;
};
