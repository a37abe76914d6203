#pragma once

#include "core/GameFolder.h"
#include "core/installs/Install.h"
#include "core/installs/Runner.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class SettingsStorage;

// The program's settings, as they are in effect for this run: seven of the player's and the game
// folder's runner beside them. Each change is written to the settings storage at once: nothing is saved
// at exit. Windows show and change these; none of them holds a setting of its own.
class Settings : public QObject {
    Q_OBJECT
public:
    // Every stored key. Its stored name, the form of its value and what the first run writes are in
    // one table in Settings.cpp.
    enum class Key {
        GameFolder,
        FirstRun,
        IpHotkey,
        WindowGui,
        TextLog,
        CheckForUpdates,
        MultipleInstances,
        // The game folder's runner.
        Wine,
        Wineserver,
        Prefix,
        Environment,
        LaunchEnvironment,
        Wrapper,
        GameArguments,
        Tools,
        InstallStore,
    };
    Q_ENUM(Key)

    explicit Settings(SettingsStorage& settingsStorage, QObject* parent = nullptr);

    // Reads the settings storage, once, at start. The game folder is written back as read, with its final
    // '/'. On the first run (FirstRun empty) the defaults are written but nothing is switched on until the
    // next start; later starts switch on, in key order, each switch stored as exactly "1", which writes it
    // again.
    void load();

    // What loading or a write had to do or leave that the player should hear about once: a damaged
    // settings file put aside, a stored game folder whose name is not valid UTF-8, a file that cannot
    // be written. Handed out once.
    QStringList takeNotices();

    // Empty when none was stored, or when the stored one's name is not valid UTF-8.
    const GameFolder& gameFolder() const { return m_gameFolder; }
    void setGameFolder(const GameFolder& folder);

    // What runs the game folder's install, stored beside the game folder: the store it came from
    // (none when the game folder was set before runners were stored, or when the file names no store
    // this program knows) and the runner itself.
    std::optional<Store> gameInstallStore() const { return m_gameInstallStore; }
    const Runner& gameRunner() const { return m_gameRunner; }
    void setGameRunner(Store installStore, const Runner& runner);
    // The same, as the program brings it up to date from the store on its own: a settings file that
    // cannot be written says so in the log, and to the player only with a change of theirs.
    void refreshGameRunner(Store installStore, const Runner& runner);

    // The switches: IpHotkey to MultipleInstances. WindowGui and TextLog exclude each
    // other: switching one on while the other is on is refused, and the refused one is stored "0".
    bool isOn(Key key) const;
    void setOn(Key key, bool on);

    bool ipHotkey() const { return isOn(Key::IpHotkey); }
    bool windowGui() const { return isOn(Key::WindowGui); }
    bool textLog() const { return isOn(Key::TextLog); }
    bool checkForUpdates() const { return isOn(Key::CheckForUpdates); }

Q_SIGNALS:
    // Once per real change, after the settings storage holds it; never for a refused or repeated value.
    void changed(Settings::Key key);
    // After a write that left something for takeNotices(), such as a file that could not be saved.
    void noticesWaiting();

private:
    // Who a write is for: a change the player made, or what the program writes on its own (at load,
    // or a runner refreshed from its store).
    enum class By { Player, Program };

    // Nothing when the stored bytes are not valid UTF-8.
    std::optional<QString> read(Key key);
    void write(Key key, const QString& value, By by);
    void writeGameFolder(const GameFolder& folder, By by);
    void readGameRunner();
    void storeGameRunner(Store installStore, const Runner& runner, By by);
    void switchTo(Key key, bool on, By by);

    SettingsStorage& m_settingsStorage;
    GameFolder m_gameFolder;
    std::optional<Store> m_gameInstallStore;
    Runner m_gameRunner;
    std::array<bool, static_cast<std::size_t>(Key::MultipleInstances) + 1> m_on{};
    QStringList m_notices;
};
