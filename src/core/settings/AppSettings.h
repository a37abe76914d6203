#pragma once

#include <QString>

class SettingsStore;

// The program's own corner of the per-user store: application "Oxbrindle", section "Settings".
class AppSettings {
public:
    static constexpr const char* GameFolder = "JKPath";
    static constexpr const char* FirstRun = "FirstRun";
    static constexpr const char* HotKeyIp = "HotKeyIp";
    static constexpr const char* WindowGui = "windowgui";
    static constexpr const char* WindowGuiTextLog = "windowguitextlog";
    static constexpr const char* CheckForUpdates = "CheckForUpdates";
    static constexpr const char* AllowMultipleInstances = "MultipleInstances";

    explicit AppSettings(SettingsStore& store) : m_store(store) {}

    // Every read passes the empty default, so a missing key and an empty value read the same.
    QString read(const QString& key);
    void write(const QString& key, const QString& value);

private:
    SettingsStore& m_store;
};
