#pragma once

#include "platform/SettingsStore.h"

#include <QStringList>
#include <map>
#include <utility>

// An in-memory store that also remembers every write in order, so tests can see rewrites that leave
// the final value unchanged.
class FakeSettingsStore : public SettingsStore {
public:
    QString read(const QString& application, const QString& section, const QString& key,
                 const QString& defaultValue) override {
        if (undecodable.contains(key))
            throw UndecodableSettingError("The setting " + key.toStdString() + " is not UTF-8 text.");
        const auto found = m_values.find(address(application, section, key));
        return found == m_values.end() ? defaultValue : found->second;
    }
    void write(const QString& application, const QString& section, const QString& key,
               const QString& value) override {
        if (failWrites)
            throw SettingsStoreError("Cannot save the setting " + key.toStdString() + ": disk full");
        m_values[address(application, section, key)] = value;
        undecodable.removeAll(key);
        writes << key + '=' + value;
    }
    QStringList takeNotices() override { return std::exchange(notices, {}); }

    // The program's own keys, by key name alone.
    bool has(const QString& key) const { return m_values.count(address("Oxbrindle", "Settings", key)) > 0; }
    QString value(const QString& key) const { return m_values.at(address("Oxbrindle", "Settings", key)); }
    void set(const QString& key, const QString& value) {
        m_values[address("Oxbrindle", "Settings", key)] = value;
    }
    void erase(const QString& key) { m_values.erase(address("Oxbrindle", "Settings", key)); }
    // Every key=value of the program's own section, in key order: the file as it would be left.
    QStringList contents() const {
        const QString prefix = address("Oxbrindle", "Settings", {});
        QStringList lines;
        for (const auto& [at, value] : m_values) {
            if (at.startsWith(prefix))
                lines << at.mid(prefix.size()) + '=' + value;
        }
        return lines;
    }

    QStringList writes;
    bool failWrites = false;
    // Keys of the program's own section whose stored bytes are not valid UTF-8; writing one replaces
    // them with text.
    QStringList undecodable;
    // Handed out by the next takeNotices().
    QStringList notices;

private:
    static QString address(const QString& application, const QString& section, const QString& key) {
        return application + '/' + section + '/' + key;
    }
    std::map<QString, QString> m_values;
};
