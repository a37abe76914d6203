#include "fakes/FakePlatform.h"
#include "support/TempDir.h"
#include "ui/Application.h"
#include "ui/ChangeLabel.h"
#include "ui/ChoiceList.h"
#include "ui/MainWindow.h"
#include "ui/SettingsWindow.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace {

struct Ticks {
    bool check1, check2, check3, check4, check5;
    bool operator==(const Ticks&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Ticks& t) {
    return out << "Check1=" << t.check1 << " Check2=" << t.check2 << " Check3=" << t.check3
               << " Check4=" << t.check4 << " Check5=" << t.check5;
}

Ticks ticks(Application& app) {
    SettingsWindow& s = app.settingsWindow();
    return {s.windowGuiBox().isChecked(), s.hotKeyIpBox().isChecked(), s.textLogBox().isChecked(),
            s.checkForUpdatesBox().isChecked(), s.multipleInstancesBox().isChecked()};
}

class StartupTest : public ::testing::Test {
protected:
    FakePlatform fake;
};

TEST_F(StartupTest, AFreshStoreIsSeededAndNoBoxIsTicked) {
    Application app(fake.platform);
    ASSERT_TRUE(app.start());

    EXPECT_TRUE(app.mainWindow().isVisible());
    EXPECT_EQ(app.mainWindow().gameFolderLabel().caption(), "");
    EXPECT_EQ(fake.store.writes, QStringList({"JKPath=", "FirstRun=ran ;p", "HotKeyIp=1", "windowgui=1",
                                              "windowguitextlog=0", "CheckForUpdates=1"}));
    EXPECT_FALSE(fake.store.has("MultipleInstances"));
    EXPECT_EQ(ticks(app), (Ticks{false, false, false, false, false}));
    EXPECT_FALSE(app.settingsWindow().isVisible());
    EXPECT_TRUE(fake.boxes.shown.empty());
}

TEST_F(StartupTest, TheNextStartTicksTheBoxesTheFirstRunSeeded) {
    {
        Application first(fake.platform);
        ASSERT_TRUE(first.start());
    }
    fake.store.writes.clear();
    Application second(fake.platform);
    ASSERT_TRUE(second.start());
    EXPECT_EQ(ticks(second), (Ticks{true, true, false, true, false}));
    // Each tick rewrites its key through the box's own handler, in the restore's order.
    EXPECT_EQ(fake.store.writes, QStringList({"JKPath=", "HotKeyIp=1", "windowgui=1", "CheckForUpdates=1"}));
}

TEST_F(StartupTest, OnlyAnExactOneTicksABox) {
    fake.store.set("FirstRun", "anything");
    fake.store.set("HotKeyIp", "true");
    fake.store.set("windowgui", "01");
    fake.store.set("windowguitextlog", " 1");
    fake.store.set("CheckForUpdates", "1 ");
    fake.store.set("MultipleInstances", "1");
    Application app(fake.platform);
    ASSERT_TRUE(app.start());
    EXPECT_EQ(ticks(app), (Ticks{false, false, false, false, true}));
    EXPECT_EQ(fake.store.value("HotKeyIp"), "true");
    EXPECT_EQ(fake.store.value("windowgui"), "01");
    EXPECT_EQ(fake.store.value("windowguitextlog"), " 1");
    EXPECT_EQ(fake.store.writes, QStringList({"JKPath=", "MultipleInstances=1"}));
}

TEST_F(StartupTest, BothWindowedModesStoredOnKeepsTheFirstAndStoresTheOtherOff) {
    fake.store.set("FirstRun", "ran ;p");
    fake.store.set("windowgui", "1");
    fake.store.set("windowguitextlog", "1");
    Application app(fake.platform);
    ASSERT_TRUE(app.start());
    EXPECT_EQ(ticks(app), (Ticks{true, false, false, false, false}));
    EXPECT_EQ(fake.store.value("windowguitextlog"), "0");
    EXPECT_EQ(fake.store.writes,
              QStringList({"JKPath=", "windowgui=1", "windowguitextlog=0", "windowguitextlog=0"}));
}

TEST_F(StartupTest, ARemovedFirstRunMarkerSeedsAgainButKeepsMultipleInstances) {
    fake.store.set("HotKeyIp", "0");
    fake.store.set("windowgui", "0");
    fake.store.set("windowguitextlog", "1");
    fake.store.set("CheckForUpdates", "0");
    fake.store.set("MultipleInstances", "1");
    Application app(fake.platform);
    ASSERT_TRUE(app.start());
    EXPECT_EQ(fake.store.value("HotKeyIp"), "1");
    EXPECT_EQ(fake.store.value("windowgui"), "1");
    EXPECT_EQ(fake.store.value("windowguitextlog"), "0");
    EXPECT_EQ(fake.store.value("CheckForUpdates"), "1");
    EXPECT_EQ(fake.store.value("MultipleInstances"), "1");
    EXPECT_EQ(ticks(app), (Ticks{false, false, false, false, false}));
}

TEST_F(StartupTest, TheSavedGameFolderIsShownAndItsListsFilled) {
    TempDir game;
    game.folder("Mods/ModA");
    game.file("Cogs/loose.txt");
    fake.store.set("JKPath", QString::fromStdString(game.folder()));
    Application app(fake.platform);
    ASSERT_TRUE(app.start());
    EXPECT_EQ(app.mainWindow().gameFolderLabel().caption(), QString::fromStdString(game.folder()));
    EXPECT_EQ(fake.store.writes.first(), "JKPath=" + QString::fromStdString(game.folder()));
    ASSERT_EQ(app.mainWindow().modList().count(), 1);
    EXPECT_EQ(app.mainWindow().modList().itemText(0), "ModA");
    ASSERT_EQ(app.mainWindow().cogPackList().count(), 1);
    EXPECT_EQ(app.mainWindow().cogPackList().itemText(0), "loose.txt");
}

TEST_F(StartupTest, ASecondCopyEndsBeforeItShowsOrWritesAnything) {
    fake.instance.otherCopy = true;
    Application app(fake.platform);
    EXPECT_FALSE(app.start());
    EXPECT_FALSE(app.mainWindow().isVisible());
    EXPECT_TRUE(fake.store.writes.isEmpty());
    EXPECT_FALSE(app.hasSettingsWindow());
    EXPECT_TRUE(fake.boxes.shown.empty());
    EXPECT_FALSE(fake.programEnd.code.has_value());
}

TEST_F(StartupTest, AStoreThatCannotBeWrittenEndsTheProgramWithTheReason) {
    fake.store.failWrites = true;
    Application app(fake.platform);
    EXPECT_FALSE(app.start());
    EXPECT_FALSE(app.mainWindow().isVisible());
    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(fake.boxes.shown[0].text, "Cannot save the setting JKPath: disk full");
    EXPECT_EQ(fake.boxes.shown[0].title, "Oxbrindle");
    EXPECT_EQ(fake.boxes.shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(fake.programEnd.code, 1);
}

TEST_F(StartupTest, AListingFailureAtStartupEndsTheProgramWithTheReason) {
    TempDir game;
    game.folder("Mods");
    game.shareWithEveryone();
    std::filesystem::permissions(game.path() / "Mods", std::filesystem::perms::none);
    fake.store.set("JKPath", QString::fromStdString(game.folder()));
    const std::string folder = game.folder();
    // Runs unprivileged, where the folder really is unreadable; the answer is whether the program
    // stopped with a box that names the folder.
    EXPECT_TRUE(runUnprivileged([&] {
        Application app(fake.platform);
        return !app.start() && fake.programEnd.code == 1 && fake.boxes.shown.size() == 1 &&
               fake.boxes.shown[0].text.contains(QString::fromStdString(folder + "Mods/"));
    }));
}

} // namespace
