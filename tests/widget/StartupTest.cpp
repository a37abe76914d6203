#include "core/settings/Settings.h"
#include "fakes/FakePlatform.h"
#include "qt/IniSettingsStorage.h"
#include "support/AnotherDisk.h"
#include "support/CapturedMessages.h"
#include "support/StoreInstall.h"
#include "support/TempDir.h"
#include "support/TheMainWindow.h"
#include "support/Widgets.h"
#include "ui/AppController.h"
#include "ui/ChoiceList.h"
#include "ui/GameFolderWindow.h"
#include "ui/MainWindow.h"
#include "ui/SettingsWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

struct Switches {
    bool windowGui, ipHotkey, textLog, checkForUpdates, multipleInstances;
    bool operator==(const Switches&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Switches& s) {
    return out << "windowgui=" << s.windowGui << " HotKeyIp=" << s.ipHotkey
               << " windowguitextlog=" << s.textLog << " CheckForUpdates=" << s.checkForUpdates
               << " MultipleInstances=" << s.multipleInstances;
}

// What the settings window's boxes show once it is opened.
Switches boxes(AppController& app) {
    SettingsWindow& s = app.settingsWindow();
    return {child<QCheckBox>(s, "windowGuiBox").isChecked(), child<QCheckBox>(s, "ipHotkeyBox").isChecked(),
            child<QCheckBox>(s, "textLogBox").isChecked(),
            child<QCheckBox>(s, "checkForUpdatesBox").isChecked(),
            child<QCheckBox>(s, "multipleInstancesBox").isChecked()};
}

class StartupTest : public ::testing::Test {
protected:
    FakePlatform fake;
};

// What each stored value loads as, and what loading writes, is SettingsTest's; these are what the
// player sees of it.
TEST_F(StartupTest, AFreshStoreShowsTheWindowWithNothingSwitchedOnAndNoBox) {
    AppController app(fake.platform);
    ASSERT_TRUE(app.start());

    EXPECT_TRUE(theMainWindow().isVisible());
    EXPECT_EQ(child<QLabel>(theMainWindow(), "gameFolderLabel").text(), "");
    EXPECT_EQ(topLevel<SettingsWindow>(), nullptr);
    EXPECT_EQ(boxes(app), (Switches{false, false, false, false, false}));
    EXPECT_FALSE(app.settingsWindow().isVisible());
    EXPECT_TRUE(fake.boxes.shown.empty());
}

TEST_F(StartupTest, ASettingsWindowOpenedAfterStartupShowsWhatWasLoaded) {
    {
        AppController first(fake.platform);
        ASSERT_TRUE(first.start());
    }
    AppController second(fake.platform);
    ASSERT_TRUE(second.start());
    // No window is needed to load them; one opened later shows them, and opening it writes nothing.
    EXPECT_EQ(topLevel<SettingsWindow>(), nullptr);
    fake.settingsStorage.writes.clear();
    EXPECT_EQ(boxes(second), (Switches{true, true, false, true, false}));
    EXPECT_TRUE(fake.settingsStorage.writes.isEmpty());
}

TEST_F(StartupTest, TheSavedGameFolderIsShownAndItsListsFilled) {
    TempDir game;
    game.folder("Mods/ModA");
    game.file("Cogs/loose.txt");
    fake.settingsStorage.set("JKPath", QString::fromStdString(game.folder()));
    AppController app(fake.platform);
    ASSERT_TRUE(app.start());
    EXPECT_EQ(fake.settingsStorage.value("JKPath").toStdString(), game.folder());
    EXPECT_EQ(child<QLabel>(theMainWindow(), "gameFolderLabel").text(),
              QString::fromStdString(game.folder()));
    ASSERT_EQ(child<ChoiceList>(theMainWindow(), "modList").count(), 1);
    EXPECT_EQ(child<ChoiceList>(theMainWindow(), "modList").itemText(0), "ModA");
    ASSERT_EQ(child<ChoiceList>(theMainWindow(), "cogPackList").count(), 1);
    EXPECT_EQ(child<ChoiceList>(theMainWindow(), "cogPackList").itemText(0), "loose.txt");
}

TEST_F(StartupTest, WhatAnInstallCutShortLeftInTheGameFolderGoesAtTheStart) {
    TempDir game;
    game.file("Mods/ModA/a.gob");
    game.file(".oxbrindle-unpack-Ab12Cd/episode/level.jkl");
    fake.settingsStorage.set("JKPath", QString::fromStdString(game.folder()));
    AppController app(fake.platform);
    ASSERT_TRUE(app.start());
    EXPECT_FALSE(std::filesystem::exists(game.path() / ".oxbrindle-unpack-Ab12Cd"));
    EXPECT_TRUE(std::filesystem::exists(game.path() / "Mods/ModA/a.gob"));
}

// Installs unpack in Mods/ and Cogs/ themselves, so as to move on one disk when those are links to
// another: the sweep follows those links, but none inside what it removes.
TEST_F(StartupTest, WhatAnInstallCutShortLeftInLinkedModsAndCogsGoesAtTheStart) {
    TempDir game;
    const AnotherDisk found = findAnotherDisk(game.path());
    if (!found.folder)
        GTEST_SKIP() << "No second file system takes new folders here: " << found.passedOver;
    const TempDir elsewhere(*found.folder);
    elsewhere.file("outside/keep.txt");
    elsewhere.file("Mods/ModA/a.gob");
    for (const char* folder : {"Mods", "Cogs"}) {
        const std::filesystem::path leftover =
            elsewhere.folder(std::string(folder) + "/.oxbrindle-unpack-Ab12Cd");
        elsewhere.file(std::string(folder) + "/.oxbrindle-unpack-Ab12Cd/episode/level.jkl");
        std::filesystem::create_directory_symlink(elsewhere.path() / "outside", leftover / "escape");
        std::filesystem::create_directory_symlink(elsewhere.path() / folder, game.path() / folder);
    }
    fake.settingsStorage.set("JKPath", QString::fromStdString(game.folder()));
    AppController app(fake.platform);
    ASSERT_TRUE(app.start());
    EXPECT_FALSE(std::filesystem::exists(elsewhere.path() / "Mods/.oxbrindle-unpack-Ab12Cd"));
    EXPECT_FALSE(std::filesystem::exists(elsewhere.path() / "Cogs/.oxbrindle-unpack-Ab12Cd"));
    EXPECT_TRUE(std::filesystem::exists(elsewhere.path() / "outside/keep.txt"));
    EXPECT_TRUE(std::filesystem::exists(elsewhere.path() / "Mods/ModA/a.gob"));
    EXPECT_TRUE(std::filesystem::is_symlink(game.path() / "Mods"));
}

TEST_F(StartupTest, ASecondCopyEndsBeforeItShowsOrWritesAnything) {
    fake.instance.otherCopy = true;
    AppController app(fake.platform);
    EXPECT_FALSE(app.start());
    EXPECT_FALSE(theMainWindow().isVisible());
    EXPECT_TRUE(fake.settingsStorage.writes.isEmpty());
    EXPECT_EQ(topLevel<SettingsWindow>(), nullptr);
    EXPECT_TRUE(fake.boxes.shown.empty());
    EXPECT_FALSE(app.exitCode().has_value());
}

TEST_F(StartupTest, AStoreThatCannotBeWrittenEndsTheProgramWithTheReason) {
    fake.settingsStorage.failWrites = true;
    AppController app(fake.platform);
    EXPECT_FALSE(app.start());
    EXPECT_FALSE(theMainWindow().isVisible());
    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(fake.boxes.shown[0].text, "Cannot save the setting JKPath: disk full");
    EXPECT_EQ(fake.boxes.shown[0].title, "Oxbrindle");
    EXPECT_EQ(fake.boxes.shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(app.exitCode(), 1);
}

TEST_F(StartupTest, AnUnreadableModsFolderIsNamedAndTheProgramGoesOn) {
    TempDir game;
    game.folder("Mods/ModA");
    game.folder("Cogs/PackA");
    game.shareWithEveryone();
    std::filesystem::permissions(game.path() / "Mods", std::filesystem::perms::none);
    fake.settingsStorage.set("JKPath", QString::fromStdString(game.folder()));
    const std::string folder = game.folder();
    // Runs unprivileged, where the folder really is unreadable; the answer is whether the window came
    // up after one box that names the folder, with the packs listed and the folder picker at hand.
    EXPECT_TRUE(runUnprivileged([&] {
        AppController app(fake.platform);
        const bool started = app.start();
        child<QPushButton>(theMainWindow(), "gameFolderButton").click();
        return started && !app.exitCode() && fake.boxes.shown.size() == 1 &&
               fake.boxes.shown[0].text.contains(QString::fromStdString(folder + "Mods/")) &&
               fake.boxes.shown[0].icon == MessageIcon::Warning && theMainWindow().isVisible() &&
               child<ChoiceList>(theMainWindow(), "modList").count() == 0 &&
               child<ChoiceList>(theMainWindow(), "cogPackList").count() == 1 &&
               QTest::qWaitFor([] { return topLevel<GameFolderWindow>() != nullptr; });
    }));
}

// The real settings file, in a folder of the test's own.
class StartupFromFileTest : public StartupTest {
protected:
    void seed(const std::string& bytes) const {
        std::filesystem::create_directories(settingsFile().parent_path());
        std::ofstream(settingsFile(), std::ios::binary) << bytes;
    }
    std::filesystem::path settingsFile() const { return config.path() / "Oxbrindle/Oxbrindle.ini"; }
    std::string settingsText() const {
        std::ifstream in(settingsFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempDir config;
    IniSettingsStorage storage{QString::fromStdString(config.path().string())};
    Platform platform{fake.files,     storage,        fake.instance,     fake.handOver, fake.boxes,
                      fake.tray,      fake.http,      fake.keys,         fake.keyboard, fake.urls,
                      fake.addresses, fake.shortcuts, fake.launchProbes, fake.starter,  fake.windows,
                      fake.installs,  fake.trash,     fake.archives};
};

TEST_F(StartupFromFileTest, ADamagedSettingsFileIsPutAsideAndTheProgramStartsWithTheDefaults) {
    std::string noise;
    for (int i = 0; i < 4096; ++i)
        noise += static_cast<char>((i * 2654435761u) >> 24);
    seed(noise);
    AppController app(platform);
    ASSERT_TRUE(app.start());

    EXPECT_TRUE(theMainWindow().isVisible());
    EXPECT_EQ(app.exitCode(), std::nullopt);
    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_TRUE(fake.boxes.shown[0].text.contains("damaged")) << fake.boxes.shown[0].text.toStdString();
    EXPECT_EQ(fake.boxes.shown[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(settingsText().starts_with("[Settings]\n")) << settingsText();
    EXPECT_NE(settingsText().find("FirstRun="), std::string::npos) << settingsText();
}

TEST_F(StartupFromFileTest, AGameFolderWhoseNameIsNoTextIsLeftAsItIsAndSaidWhy) {
    const std::string stored = "JKPath=/home/p/\xe9t\xe9/";
    seed("[Settings]\nFirstRun=ran\n" + stored + "\nwindowgui=1\n");
    AppController app(platform);
    ASSERT_TRUE(app.start());

    EXPECT_EQ(child<QLabel>(theMainWindow(), "gameFolderLabel").text(), "");
    EXPECT_TRUE(child<QCheckBox>(app.settingsWindow(), "windowGuiBox").isChecked());
    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_TRUE(fake.boxes.shown[0].text.contains("pick the game folder again"))
        << fake.boxes.shown[0].text.toStdString();
    child<QCheckBox>(app.settingsWindow(), "checkForUpdatesBox").setChecked(true);
    EXPECT_NE(settingsText().find("\n" + stored + "\n"), std::string::npos) << settingsText();
}

TEST_F(StartupFromFileTest, AReadOnlyFileTakesTheRefreshedRunnerInTheLogAndThePlayersChangeInABox) {
    TempDir game;
    game.file("jk.exe");
    const Install install = installIn(Store::Steam, game);
    fake.installs.installs = {install};
    const std::string stored = "[Settings]\nFirstRun=ran\nJKPath=" + game.folder() + "\n";
    seed(stored);
    game.shareWithEveryone();
    config.shareWithEveryone();
    std::filesystem::permissions(settingsFile(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
    const QString path = QString::fromStdString(settingsFile().string());
    // As root the file would be written whatever its mode.
    EXPECT_TRUE(runUnprivileged([&] {
        CapturedMessages log;
        AppController app(platform);
        EXPECT_TRUE(app.start());
        // The start reads the store behind the window and takes its runner for this run.
        EXPECT_TRUE(QTest::qWaitFor([&] { return log.anyHolds("Settings not written: JKWine to " + path); }));
        QCoreApplication::processEvents();
        EXPECT_TRUE(fake.boxes.shown.empty()) << fake.boxes.shown[0].text.toStdString();

        QTest::mouseClick(&child<QCheckBox>(app.settingsWindow(), "checkForUpdatesBox"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !fake.boxes.shown.empty(); }));
        EXPECT_EQ(fake.boxes.shown.size(), 1u);
        if (!fake.boxes.shown.empty()) {
            EXPECT_EQ(fake.boxes.shown[0].text,
                      "Cannot save the setting CheckForUpdates to " + path +
                          ": the file cannot be written. Your changes count until Oxbrindle ends; the file "
                          "stays as it is.");
        }
        return !::testing::Test::HasFailure();
    }));
    EXPECT_EQ(settingsText(), stored);
}

} // namespace
