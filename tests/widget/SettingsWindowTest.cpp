#include "ui/SettingsWindow.h"

#include "core/settings/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/Widgets.h"
#include "ui/AppController.h"
#include "ui/MainWindow.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.start());
        fake.settingsStorage.writes.clear();
    }
    // A click on the box's indicator, as the player makes it.
    static void click(QCheckBox& box) {
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
    }
    QCheckBox& box(const char* name) { return child<QCheckBox>(window, name); }

    FakePlatform fake;
    AppController app{fake.platform};
    SettingsWindow& window = app.settingsWindow();
};

TEST_F(SettingsWindowTest, EachBoxSetsItsOwnSettingWhichIsWrittenAtOnce) {
    window.show();
    struct Case {
        QCheckBox& box;
        const char* key;
    };
    const Case cases[] = {{box("windowGuiBox"), "windowgui"},
                          {box("textLogBox"), "windowguitextlog"},
                          {box("ipHotkeyBox"), "HotKeyIp"},
                          {box("checkForUpdatesBox"), "CheckForUpdates"},
                          {box("multipleInstancesBox"), "MultipleInstances"}};
    for (const Case& c : cases) {
        fake.settingsStorage.writes.clear();
        click(c.box);
        EXPECT_TRUE(c.box.isChecked()) << c.key;
        click(c.box);
        EXPECT_FALSE(c.box.isChecked()) << c.key;
        EXPECT_EQ(fake.settingsStorage.writes, QStringList({QString(c.key) + "=1", QString(c.key) + "=0"}));
    }
}

TEST(SettingsWindowFollowTest, TheBoxesFollowChangesMadeElsewhere) {
    FakePlatform fake;
    AppController app{fake.platform};
    // The window is there before the start switches on what is stored.
    SettingsWindow& window = app.settingsWindow();
    fake.settingsStorage.set("FirstRun", "ran ;p");
    fake.settingsStorage.set("HotKeyIp", "1");
    fake.settingsStorage.set("windowguitextlog", "1");
    ASSERT_TRUE(app.start());
    EXPECT_TRUE(child<QCheckBox>(window, "ipHotkeyBox").isChecked());
    EXPECT_TRUE(child<QCheckBox>(window, "textLogBox").isChecked());
    EXPECT_FALSE(child<QCheckBox>(window, "windowGuiBox").isChecked());
    // Showing a change is no change of the player's: each was written once, by the start.
    EXPECT_EQ(fake.settingsStorage.writes, QStringList({"JKPath=", "HotKeyIp=1", "windowguitextlog=1"}));
}

TEST_F(SettingsWindowTest, TheTwoWindowedModesExcludeEachOther) {
    window.show();
    struct Case {
        QCheckBox& ticked;
        QCheckBox& clicked;
        const char* tickedKey;
        const char* clickedKey;
    };
    const Case cases[] = {{box("textLogBox"), box("windowGuiBox"), "windowguitextlog", "windowgui"},
                          {box("windowGuiBox"), box("textLogBox"), "windowgui", "windowguitextlog"}};
    for (const Case& c : cases) {
        c.ticked.setChecked(true);
        fake.settingsStorage.writes.clear();
        click(c.clicked);
        EXPECT_FALSE(c.clicked.isChecked()) << c.clickedKey;
        EXPECT_TRUE(c.ticked.isChecked()) << c.tickedKey;
        EXPECT_FALSE(fake.settingsStorage.value("windowgui") == "1" &&
                     fake.settingsStorage.value("windowguitextlog") == "1");
        // The refused one is stored off.
        EXPECT_EQ(fake.settingsStorage.writes, QStringList({QString(c.clickedKey) + "=0"}));
        EXPECT_EQ(fake.settingsStorage.value(c.tickedKey), "1");

        // Unticking writes "0" and leaves the other box alone.
        fake.settingsStorage.writes.clear();
        click(c.ticked);
        EXPECT_EQ(fake.settingsStorage.writes, QStringList({QString(c.tickedKey) + "=0"}));
        EXPECT_FALSE(c.clicked.isChecked());
    }
}

TEST_F(SettingsWindowTest, ClosingOnlyHidesAndKeepsTheTicks) {
    window.show();
    click(box("ipHotkeyBox"));
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(&app.settingsWindow(), &window);
    child<QPushButton>(*topLevel<MainWindow>("mainWindow"), "settingsButton").click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(box("ipHotkeyBox").isChecked());
}

TEST_F(SettingsWindowTest, AFailedWriteEndsTheProgramAfterOneBox) {
    window.show();
    box("textLogBox").setChecked(true);
    fake.settingsStorage.failWrites = true;
    click(box("windowGuiBox")); // the refused tick fails to store its "0"
    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(fake.boxes.shown[0].text, "Cannot save the setting windowgui: disk full");
    EXPECT_EQ(app.exitCode(), 1);
}

// A settings file the player made read-only: the store keeps the change for the run and says so.
TEST_F(SettingsWindowTest, WhatTheStoreSaysAfterAWriteIsShownAndTheProgramGoesOn) {
    window.show();
    const QString unwritable =
        "Cannot save the setting HotKeyIp to /c/Oxbrindle/Oxbrindle.ini: the file cannot "
        "be written. Your changes count until Oxbrindle ends; the file stays as it is.";
    fake.settingsStorage.notices << unwritable;
    click(box("ipHotkeyBox"));
    QCoreApplication::processEvents();
    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(fake.boxes.shown[0].text, unwritable);
    EXPECT_EQ(fake.boxes.shown[0].title, "Oxbrindle");
    EXPECT_EQ(fake.boxes.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(fake.settingsStorage.value("HotKeyIp"), "1");

    click(box("multipleInstancesBox"));
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.boxes.shown.size(), 1u) << "shown again";
    EXPECT_EQ(fake.settingsStorage.value("MultipleInstances"), "1");
    EXPECT_FALSE(app.ended());
}

TEST_F(SettingsWindowTest, IsAToolWindowWhoseBoxesFitAndTabFromTheHotkeyDown) {
    EXPECT_EQ(window.windowTitle(), "Settings");
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(box("checkForUpdatesBox").text(), "Check For Updates (depricated)");
    const char* order[] = {"ipHotkeyBox", "windowGuiBox", "textLogBox", "checkForUpdatesBox",
                           "multipleInstancesBox"};
    for (const char* name : order) {
        QCheckBox& each = box(name);
        EXPECT_TRUE(window.rect().contains(each.geometry())) << name << " is cut off";
        EXPECT_LE(each.sizeHint().width(), each.width()) << name << "'s caption is cut off";
    }
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        EXPECT_EQ(box(order[i]).nextInFocusChain(), &box(order[i + 1])) << order[i];
}

} // namespace
