#pragma once

#include "platform/SettingsStorage.h"

#include <QStringList>
#include <map>
#include <utility>

// An in-memory storage that also remembers every write in order, so tests can see rewrites that leave
// the final value unchanged.
class FakeSettingsStorage : public SettingsStorage {
public:
    QString read(const QString& key, const QString& defaultValue) override {
        if (undecodable.contains(key))
            throw UndecodableSettingError("The setting " + key.toStdString() + " is not UTF-8 text.");
        const auto found = m_values.find(key);
        return found == m_values.end() ? defaultValue : found->second;
    }
    void write(const QString& key, const QString& value) override {
        if (failWrites)
            throw SettingsStorageError("Cannot save the setting " + key.toStdString() + ": disk full");
        m_values[key] = value;
        undecodable.removeAll(key);
        writes << key + '=' + value;
    }
    void writeUnasked(const QString& key, const QString& value) override {
        write(key, value);
        unasked << key;
    }
    QStringList takeNotices() override { return std::exchange(notices, {}); }

    bool has(const QString& key) const { return m_values.count(key) > 0; }
    QString value(const QString& key) const { return m_values.at(key); }
    void set(const QString& key, const QString& value) { m_values[key] = value; }
    void erase(const QString& key) { m_values.erase(key); }
    // Every key=value, in key order: the file as it would be left.
    QStringList contents() const {
        QStringList lines;
        for (const auto& [key, value] : m_values)
            lines << key + '=' + value;
        return lines;
    }

    QStringList writes;
    // The keys of the writes the program made on its own, in order.
    QStringList unasked;
    bool failWrites = false;
    // Keys whose stored bytes are not valid UTF-8; writing one replaces them with text.
    QStringList undecodable;
    // Handed out by the next takeNotices().
    QStringList notices;

private:
    std::map<QString, QString> m_values;
};
