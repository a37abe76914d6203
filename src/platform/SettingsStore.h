#pragma once

#include <QString>
#include <stdexcept>

class SettingsStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The per-user key/value store. A missing key reads as the default; writes create what they need.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString read(const QString& application, const QString& section, const QString& key,
                         const QString& defaultValue) = 0;
    // Must not return before the value is durable: nothing is saved at exit.
    virtual void write(const QString& application, const QString& section, const QString& key,
                       const QString& value) = 0;
};
