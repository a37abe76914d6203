#pragma once

#include "platform/SettingsStore.h"

#include <QSettings>
#include <map>
#include <memory>

// One INI file per application under a configuration folder (the XDG one in production):
// <folder>/<application>/<application>.ini, one [section] per section.
class IniSettingsStore : public SettingsStore {
public:
    explicit IniSettingsStore(QString folder);
    ~IniSettingsStore() override;

    QString read(const QString& application, const QString& section, const QString& key,
                 const QString& defaultValue) override;
    void write(const QString& application, const QString& section, const QString& key,
               const QString& value) override;

    QString fileFor(const QString& application) const;

private:
    QSettings& settingsFor(const QString& application);

    QString m_folder;
    std::map<QString, std::unique_ptr<QSettings>> m_files;
};
