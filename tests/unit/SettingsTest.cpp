#include "core/settings/Settings.h"

#include "fakes/FakeSettingsStorage.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <utility>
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
    return {s.gameFolder().text(), s.isOn(Key::IpHotkey),        s.isOn(Key::WindowGui),
            s.isOn(Key::TextLog),  s.isOn(Key::CheckForUpdates), s.isOn(Key::MultipleInstances)};
}

// A settings file as an earlier run, or the player's editor, left it.
FakeSettingsStorage storageHolding(const std::vector<std::pair<QString, QString>>& stored) {
    FakeSettingsStorage storage;
    for (const auto& [key, value] : stored)
        storage.set(key, value);
    return storage;
}

constexpr Key Switches[] = {Key::IpHotkey, Key::WindowGui, Key::TextLog, Key::CheckForUpdates,
                            Key::MultipleInstances};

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
        FakeSettingsStorage storage = storageHolding(c.stored);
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
    for (const Key key : Switches) {
        SCOPED_TRACE(QMetaEnum::fromType<Key>().valueToKey(static_cast<int>(key)));
        storage.writes.clear();
        changes.clear();
        settings.setOn(key, true);
        settings.setOn(key, true);
        for (const Key other : Switches)
            EXPECT_EQ(settings.isOn(other), other == key) << "only the switch set is on";
        settings.setOn(key, false);
        settings.setOn(key, false);
        EXPECT_FALSE(settings.isOn(key));
        ASSERT_EQ(storage.writes.size(), 2);
        const QString name = storage.writes[0].section('=', 0, 0);
        EXPECT_EQ(storage.writes, QStringList({name + "=1", name + "=0"}));
        EXPECT_EQ(keysOf(changes), QList<Key>({key, key}));
    }
    // Each switch has a stored name of its own.
    QStringList names = storage.contents();
    names.removeDuplicates();
    EXPECT_EQ(names.size(), static_cast<qsizetype>(std::size(Switches))) << names.join(' ').toStdString();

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
                settings.setOn(Key::IpHotkey, true);
            } catch (const SettingsStorageError& failure) {
                EXPECT_STREQ(failure.what(), "Cannot save the setting HotKeyIp: disk full");
                throw;
            }
        },
        SettingsStorageError);
    EXPECT_THROW(settings.setGameFolder(GameFolder("/games/jk/")), SettingsStorageError);
    EXPECT_THROW(settings.load(), SettingsStorageError);
    EXPECT_FALSE(settings.isOn(Key::IpHotkey));
    EXPECT_TRUE(settings.gameFolder().isEmpty());
    EXPECT_EQ(changes.count(), 0);

    // Once the storage takes writes again, the same change goes through.
    storage.failWrites = false;
    settings.setOn(Key::IpHotkey, true);
    EXPECT_TRUE(settings.isOn(Key::IpHotkey));
    EXPECT_EQ(storage.writes, QStringList{"HotKeyIp=1"});
}

TEST(SettingsTest, AStoredFolderWhoseNameIsNoTextIsNeitherUsedNorWrittenOver) {
    FakeSettingsStorage storage = storageHolding({{"FirstRun", "ran ;p"}, {"windowgui", "1"}});
    storage.undecodable << "JKPath";
    Settings settings(storage);
    settings.load();

    EXPECT_TRUE(settings.gameFolder().isEmpty());
    EXPECT_TRUE(settings.isOn(Key::WindowGui)) << "the rest loads as ever";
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

// What an older or hand-edited file holds in the runner's keys: each reads on its own, and what
// cannot be read back whole reads as none rather than in part.
TEST(SettingsTest, EachRunnerKeyReadsAsStored) {
    struct Case {
        const char* key;
        QString stored;
        std::optional<Store> store;
        Runner runner;
    };
    const auto with = [](auto change) {
        Runner runner;
        change(runner);
        return runner;
    };
    const Case cases[] = {
        {"JKStore", "Steam", Store::Steam, {}},
        {"JKStore", "Heroic", Store::Heroic, {}},
        {"JKStore", "Lutris", Store::Lutris, {}},
        {"JKStore", "Folder", Store::PickedByHand, {}},
        {"JKStore", "steam", std::nullopt, {}},
        {"JKStore", "Steam ", std::nullopt, {}},
        {"JKStore", "Epic", std::nullopt, {}},
        {"JKStore", "", std::nullopt, {}},
        {"JKWine", "/opt/wine 9/bin/wine", std::nullopt,
         with([](Runner& r) { r.wine = "/opt/wine 9/bin/wine"; })},
        {"JKWineserver", "/opt/w/wineserver", std::nullopt,
         with([](Runner& r) { r.wineserver = "/opt/w/wineserver"; })},
        {"JKPrefix", "/home/p/.wine", std::nullopt, with([](Runner& r) { r.prefix = "/home/p/.wine"; })},
        {"JKEnvironment", "A=1\nB=x=y\n=nameless\nno equals\n\nC=", std::nullopt, with([](Runner& r) {
             r.environment = {{"A", "1"}, {"B", "x=y"}, {"C", ""}};
         })},
        {"JKLaunchEnvironment", "DXVK_HUD=fps", std::nullopt, with([](Runner& r) {
             r.launchOptions.environment = {{"DXVK_HUD", "fps"}};
         })},
        {"JKWrapper", "gamemoderun 'mango hud' ''", std::nullopt, with([](Runner& r) {
             r.launchOptions.wrapper = {"gamemoderun", "mango hud", ""};
         })},
        {"JKWrapper", "gamemoderun 'mango", std::nullopt, {}},
        {"JKWrapper", "a; rm -rf x", std::nullopt, {}},
        {"JKGameArguments", "-windowed \"C:\\\\Games\"", std::nullopt, with([](Runner& r) {
             r.launchOptions.gameArguments = {"-windowed", "C:\\Games"};
         })},
        {"JKTools",
         "/slr/toolmanifest.vdf\t/slr/entry\t--\n/p/toolmanifest.vdf\t/p/proton\twaitforexitandrun",
         std::nullopt, with([](Runner& r) {
             r.tools = {{{"/slr/entry", "--"}, "/slr/toolmanifest.vdf"},
                        {{"/p/proton", "waitforexitandrun"}, "/p/toolmanifest.vdf"}};
         })},
        {"JKTools", "/slr/toolmanifest.vdf\t/slr/entry\n/p/toolmanifest.vdf", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored.toStdString());
        FakeSettingsStorage storage =
            storageHolding({{"FirstRun", "ran ;p"}, {"JKPath", "/games/jk/"}, {c.key, c.stored}});
        Settings settings(storage);
        settings.load();
        EXPECT_EQ(settings.gameInstallStore(), c.store);
        EXPECT_EQ(settings.gameRunner(), c.runner);
        EXPECT_EQ(storage.writes, QStringList{"JKPath=/games/jk/"}) << "loading writes no runner";
        EXPECT_EQ(storage.value(c.key), c.stored);
    }

    // A runner path that is not valid UTF-8 names none, and the player need not hear of it.
    FakeSettingsStorage storage = storageHolding({{"FirstRun", "ran ;p"}, {"JKPrefix", "/home/p/.wine"}});
    storage.undecodable << "JKWine";
    Settings settings(storage);
    settings.load();
    EXPECT_EQ(settings.gameRunner().wine, "");
    EXPECT_EQ(settings.gameRunner().prefix, "/home/p/.wine");
    EXPECT_TRUE(settings.takeNotices().isEmpty());
}

TEST(SettingsTest, TheRunnerIsWrittenAsExactlyThisTextAndReadsBackTheSame) {
    const Runner runner{
        "/opt/wine 9/bin/wine",
        "/opt/wine 9/bin/wineserver",
        "/home/p/Games/jk/pfx",
        // A variable with a line break in it cannot be kept on its line.
        {{"WINEDEBUG", "-all"}, {"BROKEN", "two\nlines"}, {"DLL", "a=b c"}},
        {{{"MANGOHUD", "1"}}, {"gamemoderun", "mango hud"}, {"-windowed", ""}},
        {{{"/slr/_v2-entry-point", "--verb=waitforexitandrun", "--"}, "/slr/toolmanifest.vdf"}}};
    FakeSettingsStorage storage;
    Settings settings(storage);
    settings.setGameRunner(Store::Heroic, runner);
    // The store last: one without it marks a runner that is not all written.
    EXPECT_EQ(storage.writes,
              QStringList({"JKWine=/opt/wine 9/bin/wine", "JKWineserver=/opt/wine 9/bin/wineserver",
                           "JKPrefix=/home/p/Games/jk/pfx", "JKEnvironment=WINEDEBUG=-all\nDLL=a=b c",
                           "JKLaunchEnvironment=MANGOHUD=1", "JKWrapper=gamemoderun 'mango hud'",
                           "JKGameArguments=-windowed ''",
                           "JKTools=/slr/toolmanifest.vdf\t/slr/_v2-entry-point\t--verb="
                           "waitforexitandrun\t--",
                           "JKStore=Heroic"}));
    EXPECT_TRUE(storage.unasked.isEmpty()) << "the player's choice";

    Runner kept = runner;
    kept.environment = {{"WINEDEBUG", "-all"}, {"DLL", "a=b c"}};
    Settings reread(storage);
    reread.load();
    EXPECT_EQ(reread.gameRunner(), kept);
    EXPECT_EQ(reread.gameInstallStore(), Store::Heroic);

    // What the program refreshes on its own is the same text, written unasked.
    const std::pair<Store, const char*> stores[] = {{Store::Steam, "Steam"},
                                                    {Store::Heroic, "Heroic"},
                                                    {Store::Lutris, "Lutris"},
                                                    {Store::PickedByHand, "Folder"}};
    for (const auto& [store, name] : stores) {
        SCOPED_TRACE(name);
        storage.writes.clear();
        storage.unasked.clear();
        reread.refreshGameRunner(store, Runner{});
        EXPECT_EQ(storage.writes.last(), QString("JKStore=") + name);
        EXPECT_EQ(storage.unasked.size(), storage.writes.size());
        Settings next(storage);
        next.load();
        EXPECT_EQ(next.gameInstallStore(), store);
        EXPECT_EQ(next.gameRunner(), Runner{});
    }
}

} // namespace
