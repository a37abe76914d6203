#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

class SettingsStorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stored value whose bytes are not valid UTF-8: reading it as a QString would change it.
class UndecodableSettingError : public SettingsStorageError {
public:
    using SettingsStorageError::SettingsStorageError;
};

// The per-user key/value storage of the program's settings, by key. A missing key reads as the default;
// writes create what they need.
class SettingsStorage {
public:
    virtual ~SettingsStorage() = default;
    // Throws UndecodableSettingError for a value that is not valid UTF-8; its bytes stay as they are until
    // the key is written, whatever else is written meanwhile.
    virtual QString read(const QString& key, const QString& defaultValue) = 0;
    // Must not return before the value is durable: nothing is saved at exit. Where the storage cannot
    // be written, the value holds until the storage ends and a notice (takeNotices) says so.
    virtual void write(const QString& key, const QString& value) = 0;
    // The same for a value the program keeps up to date on its own, not a change the player made:
    // where the storage cannot be written, only the log says so, and the notice waits for a change
    // of the player's.
    virtual void writeUnasked(const QString& key, const QString& value) = 0;
    // What the storage did on its own to go on, such as putting a damaged file aside, for the player
    // to read once; each is handed out once.
    virtual QStringList takeNotices() { return {}; }
};
