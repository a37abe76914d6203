#include "core/settings/Settings.h"

#include "fakes/FakeSettingsStorage.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Key = Settings::Key;

struct Loaded {
    QString gameFolder;
    bool ipHotkey, windowGui, textLog, checkForUpdates, multipleInstances;
    bool operator==(const Loaded&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Loaded& l) {
    return out << "gameFolder=\"" << l.gameFolder.toStdString() << "\" HotKeyIp=" << l.ipHotkey
               << " windowgui=" << l.windowGui << " windowguitextlog=" << l.textLog
               << " CheckForUpdates=" << l.checkForUpdates << " MultipleInstances=" << l.multipleInstances;
}

Loaded loaded(const Settings& s) {
    return {s.gameFolder().text(), s.ipHotkey(),        s.windowGui(),
            s.textLog(),           s.checkForUpdates(), s.multipleInstances()};
}

QList<Key> keysOf(const QSignalSpy& spy) {
    QList<Key> keys;
    for (const QList<QVariant>& arguments : spy)
        keys << arguments.at(0).value<Key>();
    return keys;
}

const QStringList Seeded = {"CheckForUpdates=1", "FirstRun=ran ;p", "HotKeyIp=1",
                            "JKPath=",           "windowgui=1",     "windowguitextlog=0"};

TEST(SettingsTest, LoadingTakesWhatIsStoredAndWritesWhatTheStartWrites) {
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> stored;
        Loaded expected;
        QStringList writes;
        QStringList fileAfter;
    };
    const Case cases[] = {
        {"first run: the defaults are written, nothing is switched on",
         {},
         {"", false, false, false, false, false},
         {"JKPath=", "FirstRun=ran ;p", "HotKeyIp=1", "windowgui=1", "windowguitextlog=0",
          "CheckForUpdates=1"},
         Seeded},
        {"an empty FirstRun is a first run too; MultipleInstances and the game folder are kept",
         {{"FirstRun", ""},
          {"JKPath", "/games/jk/"},
          {"HotKeyIp", "0"},
          {"windowgui", "0"},
          {"windowguitextlog", "1"},
          {"CheckForUpdates", "0"},
          {"MultipleInstances", "1"}},
         {"/games/jk/", false, false, false, false, false},
         {"JKPath=/games/jk/", "FirstRun=ran ;p", "HotKeyIp=1", "windowgui=1", "windowguitextlog=0",
          "CheckForUpdates=1"},
         {"CheckForUpdates=1", "FirstRun=ran ;p", "HotKeyIp=1", "JKPath=/games/jk/", "MultipleInstances=1",
          "windowgui=1", "windowguitextlog=0"}},
        {"the run after the first: each stored \"1\" is switched on and written again, in key order",
         {{"CheckForUpdates", "1"},
          {"FirstRun", "ran ;p"},
          {"HotKeyIp", "1"},
          {"JKPath", ""},
          {"windowgui", "1"},
          {"windowguitextlog", "0"}},
         {"", true, true, false, true, false},
         {"JKPath=", "HotKeyIp=1", "windowgui=1", "CheckForUpdates=1"},
         Seeded},
        {"both windowed options stored on: the first wins and the other is stored off",
         {{"FirstRun", "ran ;p"}, {"windowgui", "1"}, {"windowguitextlog", "1"}, {"MultipleInstances", "1"}},
         {"", false, true, false, false, true},
         {"JKPath=", "windowgui=1", "windowguitextlog=0", "MultipleInstances=1"},
         {"FirstRun=ran ;p", "JKPath=", "MultipleInstances=1", "windowgui=1", "windowguitextlog=0"}},
        {"text logging alone is switched on",
         {{"FirstRun", "x"}, {"windowgui", "0"}, {"windowguitextlog", "1"}},
         {"", false, false, true, false, false},
         {"JKPath=", "windowguitextlog=1"},
         {"FirstRun=x", "JKPath=", "windowgui=0", "windowguitextlog=1"}},
        {"only an exact \"1\" is on, and what is not on is left as it is stored",
         {{"FirstRun", "anything"},
          {"JKPath", "/j/"},
          {"HotKeyIp", "true"},
          {"windowgui", "01"},
          {"windowguitextlog", " 1"},
          {"CheckForUpdates", "1 "},
          {"MultipleInstances", "2"}},
         {"/j/", false, false, false, false, false},
         {"JKPath=/j/"},
         {"CheckForUpdates=1 ", "FirstRun=anything", "HotKeyIp=true", "JKPath=/j/", "MultipleInstances=2",
          "windowgui=01", "windowguitextlog= 1"}},
        {"a game folder without its final slash (edited by hand) gets it, and is stored so",
         {{"FirstRun", "ran ;p"}, {"JKPath", "/games/jk"}},
         {"/games/jk/", false, false, false, false, false},
         {"JKPath=/games/jk/"},
         {"FirstRun=ran ;p", "JKPath=/games/jk/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSettingsStorage storage;
        for (const auto& [key, value] : c.stored)
            storage.set(key, value);
        Settings settings(storage);
        settings.load();
        EXPECT_EQ(loaded(settings), c.expected);
        EXPECT_EQ(storage.writes, c.writes);
        EXPECT_EQ(storage.unasked.size(), storage.writes.size()) << "the start writes on its own";
        EXPECT_EQ(storage.contents(), c.fileAfter);
    }
}

TEST(SettingsTest, LoadingAnnouncesWhatItChanges) {
    FakeSettingsStorage storage;
    storage.set("FirstRun", "ran ;p");
    storage.set("JKPath", "/games/jk/");
    storage.set("windowguitextlog", "1");
    storage.set("windowgui", "1");
    storage.set("MultipleInstances", "1");
    Settings settings(storage);
    QSignalSpy changes(&settings, &Settings::changed);
    settings.load();
    // windowgui is switched on before windowguitextlog is looked at, which is then refused: no change.
    EXPECT_EQ(keysOf(changes), QList<Key>({Key::GameFolder, Key::WindowGui, Key::MultipleInstances}));

    // An empty game folder is no change from the empty one held before loading.
    FakeSettingsStorage fresh;
    Settings first(fresh);
    QSignalSpy none(&first, &Settings::changed);
    first.load();
    EXPECT_EQ(none.count(), 0);
}

TEST(SettingsTest, EachRealChangeIsWrittenAndAnnouncedOnce) {
    FakeSettingsStorage storage;
    Settings settings(storage);
    QSignalSpy changes(&settings, &Settings::changed);
    const struct {
        Key key;
        void (Settings::*set)(bool);
        bool (Settings::*get)() const;
        const char* name;
    } switches[] = {
        {Key::IpHotkey, &Settings::setIpHotkey, &Settings::ipHotkey, "HotKeyIp"},
        {Key::WindowGui, &Settings::setWindowGui, &Settings::windowGui, "windowgui"},
        {Key::TextLog, &Settings::setTextLog, &Settings::textLog, "windowguitextlog"},
        {Key::CheckForUpdates, &Settings::setCheckForUpdates, &Settings::checkForUpdates, "CheckForUpdates"},
        {Key::MultipleInstances, &Settings::setMultipleInstances, &Settings::multipleInstances,
         "MultipleInstances"},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.name);
        storage.writes.clear();
        changes.clear();
        (settings.*s.set)(true);
        EXPECT_TRUE((settings.*s.get)());
        EXPECT_TRUE(settings.isOn(s.key));
        (settings.*s.set)(true);
        (settings.*s.set)(false);
        EXPECT_FALSE((settings.*s.get)());
        (settings.*s.set)(false);
        EXPECT_EQ(storage.writes, QStringList({QString(s.name) + "=1", QString(s.name) + "=0"}));
        EXPECT_EQ(keysOf(changes), QList<Key>({s.key, s.key}));
    }

    storage.writes.clear();
    changes.clear();
    settings.setGameFolder(GameFolder("/games/jk/"));
    settings.setGameFolder(GameFolder("/games/jk/"));
    EXPECT_EQ(settings.gameFolder().path(), "/games/jk/");
    settings.setGameFolder(GameFolder(""));
    EXPECT_EQ(storage.writes, QStringList({"JKPath=/games/jk/", "JKPath="}));
    EXPECT_EQ(keysOf(changes), QList<Key>({Key::GameFolder, Key::GameFolder}));
    EXPECT_TRUE(storage.unasked.isEmpty()) << "each a change of the player's";
}

TEST(SettingsTest, TheWindowedOptionsExcludeEachOther) {
    const struct {
        Key first, second;
        const char* secondName;
    } cases[] = {{Key::WindowGui, Key::TextLog, "windowguitextlog"},
                 {Key::TextLog, Key::WindowGui, "windowgui"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondName);
        FakeSettingsStorage storage;
        storage.set(c.secondName, "1");
        Settings settings(storage);
        settings.setOn(c.first, true);
        storage.writes.clear();
        QSignalSpy changes(&settings, &Settings::changed);

        settings.setOn(c.second, true);
        EXPECT_TRUE(settings.isOn(c.first));
        EXPECT_FALSE(settings.isOn(c.second));
        EXPECT_EQ(storage.writes, QStringList{QString(c.secondName) + "=0"});
        EXPECT_EQ(storage.value(c.secondName), "0");
        EXPECT_EQ(changes.count(), 0);

        // Switching the first off frees the second, and switching that on leaves the first off.
        settings.setOn(c.first, false);
        settings.setOn(c.second, true);
        EXPECT_FALSE(settings.isOn(c.first));
        EXPECT_TRUE(settings.isOn(c.second));
        EXPECT_EQ(keysOf(changes), QList<Key>({c.first, c.second}));
    }
}

TEST(SettingsTest, AFailedWriteChangesNothingAndSaysWhichSetting) {
    FakeSettingsStorage storage;
    Settings settings(storage);
    QSignalSpy changes(&settings, &Settings::changed);
    storage.failWrites = true;
    EXPECT_THROW(
        {
            try {
                settings.setIpHotkey(true);
            } catch (const SettingsStorageError& failure) {
                EXPECT_STREQ(failure.what(), "Cannot save the setting HotKeyIp: disk full");
                throw;
            }
        },
        SettingsStorageError);
    EXPECT_THROW(settings.setGameFolder(GameFolder("/games/jk/")), SettingsStorageError);
    EXPECT_THROW(settings.load(), SettingsStorageError);
    EXPECT_FALSE(settings.ipHotkey());
    EXPECT_TRUE(settings.gameFolder().isEmpty());
    EXPECT_EQ(changes.count(), 0);

    // Once the storage takes writes again, the same change goes through.
    storage.failWrites = false;
    settings.setIpHotkey(true);
    EXPECT_TRUE(settings.ipHotkey());
    EXPECT_EQ(storage.writes, QStringList{"HotKeyIp=1"});
}

TEST(SettingsTest, AStoredFolderWhoseNameIsNoTextIsNeitherUsedNorWrittenOver) {
    FakeSettingsStorage storage;
    storage.set("FirstRun", "ran ;p");
    storage.set("windowgui", "1");
    storage.undecodable << "JKPath";
    Settings settings(storage);
    settings.load();

    EXPECT_TRUE(settings.gameFolder().isEmpty());
    EXPECT_TRUE(settings.windowGui()) << "the rest loads as ever";
    EXPECT_EQ(storage.writes, QStringList{"windowgui=1"});
    const QStringList notices = settings.takeNotices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains("JKPath")) << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains("pick the game folder again")) << notices[0].toStdString();
    EXPECT_TRUE(settings.takeNotices().isEmpty());

    settings.setGameFolder(GameFolder("/games/jk/"));
    EXPECT_EQ(storage.value("JKPath"), "/games/jk/");
}

TEST(SettingsTest, WhatTheStorageDidOnItsOwnIsHandedOnOnce) {
    FakeSettingsStorage storage;
    storage.notices << "The settings file was damaged.";
    storage.undecodable << "JKPath";
    Settings settings(storage);
    settings.load();
    const QStringList notices = settings.takeNotices();
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0], "The settings file was damaged.");
    EXPECT_TRUE(settings.takeNotices().isEmpty());
}

// The runner is kept beside the game folder and read back whole; a file from before runners were
// stored reads as no runner, and loading it writes none (the table above checks every write).
TEST(SettingsTest, TheGameFoldersRunnerIsStoredBesideItAndReadBackWhole) {
    FakeSettingsStorage storage;
    storage.set("FirstRun", "ran ;p");
    storage.set("JKPath", "/steam/common/Star Wars Jedi Knight/");
    Settings before(storage);
    before.load();
    EXPECT_EQ(before.gameInstallStore(), std::nullopt);
    EXPECT_EQ(before.gameRunner(), Runner{});

    const Runner proton{"/steam/common/Proton 8.0/files/bin/wine",
                        "/steam/common/Proton 8.0/files/bin/wineserver",
                        "/steam/compatdata/32380/pfx",
                        {{"WINEPREFIX", "/steam/compatdata/32380/pfx"}, {"ODD", "a=b c"}},
                        // Words with blanks, quotes, a backslash, a line break, none at all.
                        {{{"WINEDLLOVERRIDES", "ddraw=n,b"}},
                         {"env", "A=it's \"x\"", "mangohud"},
                         {"-windowed", "", "two\nlines", "C:\\Games\\jk"}},
                        {{{"/steam/common/SLR/_v2-entry-point", "--verb=waitforexitandrun", "--"},
                          "/steam/common/SLR/toolmanifest.vdf"},
                         {{"/steam/common/Proton 8.0/proton", "waitforexitandrun"},
                          "/steam/common/Proton 8.0/toolmanifest.vdf"}}};
    before.setGameRunner(Store::Steam, proton);
    EXPECT_EQ(storage.value("JKStore"), "Steam");
    EXPECT_EQ(storage.value("JKWine"), "/steam/common/Proton 8.0/files/bin/wine");
    EXPECT_EQ(storage.value("JKPath"), "/steam/common/Star Wars Jedi Knight/");

    Settings after(storage);
    after.load();
    EXPECT_EQ(after.gameInstallStore(), Store::Steam);
    EXPECT_EQ(after.gameRunner(), proton);

    // A command that does not read back (a file edited by hand) is dropped, never run in part.
    storage.set("JKWrapper", "'gamemoderun");
    Settings edited(storage);
    edited.load();
    EXPECT_TRUE(edited.gameRunner().launchOptions.wrapper.empty());
    EXPECT_EQ(edited.gameRunner().launchOptions.gameArguments, proton.launchOptions.gameArguments);

    // A word that could not be read back keeps no tool at all, in the file and in memory alike.
    Runner odd = proton;
    odd.tools[1].command.push_back("two\tfields");
    after.setGameRunner(Store::Steam, odd);
    EXPECT_EQ(after.gameRunner().tools, std::vector<CompatTool>{});
    Settings reread(storage);
    reread.load();
    EXPECT_EQ(reread.gameRunner().tools, std::vector<CompatTool>{});
    EXPECT_EQ(reread.gameRunner().wine, proton.wine);
}

} // namespace
