#include "ui/MainWindow.h"

#include "core/settings/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "support/TempDir.h"
#include "support/Widgets.h"
#include "ui/AppController.h"
#include "ui/ChoiceList.h"
#include "ui/SettingsWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class MainWindowTest : public MainWindowFixture {
protected:
    static QStringList texts(const ChoiceList& list) {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.itemText(i);
        out.sort();
        return out;
    }
    static QList<int> selected(const ChoiceList& list) {
        QList<int> out;
        for (int i = 0; i < list.count(); ++i)
            if (list.isItemSelected(i))
                out << i;
        return out;
    }
    static void clickItem(ChoiceList& list, int index) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.model()->index(index, 0)).center());
    }
};

TEST_F(MainWindowTest, EveryControlShowsInTheWindowWithLaunchBelowTheLists) {
    startWith("");
    EXPECT_EQ(form.windowTitle(), "Oxbrindle");
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The "?" button's right edge is cut off by design; each control's top left and middle show.
    for (const QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(form.rect().contains(control->geometry().topLeft()))
            << control->objectName().toStdString();
        EXPECT_TRUE(form.rect().contains(control->geometry().center()))
            << control->objectName().toStdString();
    }
    const QPushButton& launch = child<QPushButton>(form, "launchButton");
    EXPECT_EQ(launch.text(), "Launch");
    EXPECT_GT(launch.y(), child<ChoiceList>(form, "cogPackList").geometry().bottom());
    EXPECT_GT(child<ChoiceList>(form, "cogPackList").y(),
              child<ChoiceList>(form, "modList").geometry().bottom());
    EXPECT_FALSE(app.launcher().findChild<QTimer*>(QStringLiteral("retitleTimer"))->isActive())
        << "retitling before any launch";
}

TEST_F(MainWindowTest, ListsHoldEveryVisibleEntryOfModsAndCogs) {
    game.folder("mods/ModA");
    game.folder("mods/...");
    game.folder("mods/.hidden");
    game.file("mods/readme.txt");
    game.file("mods/Blank Name (2).zip");
    game.folder("COGS/PackOne");
    game.file("COGS/\xff\xfe-odd.cog");
    startWith(game.folder());
    EXPECT_EQ(texts(child<ChoiceList>(form, "modList")),
              QStringList({"...", "Blank Name (2).zip", "ModA", "readme.txt"}));
    ASSERT_EQ(child<ChoiceList>(form, "cogPackList").count(), 2);
    // A name that is not UTF-8 still leads back to its file.
    std::vector<std::string> names = {child<ChoiceList>(form, "cogPackList").itemName(0),
                                      child<ChoiceList>(form, "cogPackList").itemName(1)};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"PackOne", "\xff\xfe-odd.cog"}));
    EXPECT_TRUE(selected(child<ChoiceList>(form, "modList")).isEmpty());
    EXPECT_TRUE(selected(child<ChoiceList>(form, "cogPackList")).isEmpty());
}

TEST_F(MainWindowTest, MissingFoldersGiveEmptyListsAndTheListsAreReadAgainForAChosenFolder) {
    startWith(game.folder());
    EXPECT_EQ(child<ChoiceList>(form, "modList").count(), 0);
    EXPECT_EQ(child<ChoiceList>(form, "cogPackList").count(), 0);
    game.folder("Mods/Later");
    // The picker takes only a folder that holds the game.
    game.file("jk.exe");
    TempDir other;
    other.file("jk.exe");
    pickGameFolder(other.folder());
    EXPECT_EQ(child<ChoiceList>(form, "modList").count(), 0);
    pickGameFolder(game.folder());
    EXPECT_EQ(texts(child<ChoiceList>(form, "modList")), QStringList{"Later"});
    EXPECT_TRUE(fake.boxes.shown.empty());
}

TEST_F(MainWindowTest, TheGameFolderLabelShowsTheSettingAndFollowsIt) {
    startWith(game.folder());
    EXPECT_EQ(child<QLabel>(form, "gameFolderLabel").text().toStdString(), game.folder());
    game.file("jk.exe");
    TempDir other;
    other.file("jk.exe");
    fake.settingsStorage.writes.clear();
    pickGameFolder(other.folder());
    EXPECT_EQ(child<QLabel>(form, "gameFolderLabel").text().toStdString(), other.folder());
    ASSERT_FALSE(fake.settingsStorage.writes.isEmpty());
    EXPECT_EQ(fake.settingsStorage.writes.front(), "JKPath=" + QString::fromStdString(other.folder()));
    pickGameFolder(game.folder());
    EXPECT_EQ(child<QLabel>(form, "gameFolderLabel").text().toStdString(), game.folder());
}

TEST_F(MainWindowTest, ModsAreChosenOneAtATimeAndPacksTickedFreely) {
    for (const char* name : {"Alpha", "Bravo", "Charlie"}) {
        game.folder(std::string("Mods/") + name);
        game.folder(std::string("Cogs/") + name);
    }
    startWith(game.folder());
    ChoiceList& mods = child<ChoiceList>(form, "modList");
    ChoiceList& packs = child<ChoiceList>(form, "cogPackList");

    clickItem(mods, 0);
    clickItem(mods, 2);
    clickItem(mods, 2);
    EXPECT_EQ(selected(mods), QList<int>({2}));

    QSignalSpy changes(&packs, &ChoiceList::changed);
    clickItem(packs, 0);
    clickItem(packs, 1);
    EXPECT_EQ(selected(packs), QList<int>({0, 1}));
    EXPECT_EQ(packs.currentIndex(), 1);
    QTest::keyClick(&packs, Qt::Key_Space);
    EXPECT_EQ(selected(packs), QList<int>({0}));
    QTest::keyClick(&packs, Qt::Key_Down);
    EXPECT_EQ(selected(packs), QList<int>({0})); // moving the focus ticks nothing
    QTest::keyClick(&packs, Qt::Key_Space);
    EXPECT_EQ(selected(packs), QList<int>({0, 2}));
    EXPECT_EQ(changes.count(), 4);

    // A change made by the program is announced like the player's, and only a real change is.
    packs.setItemSelected(2, false);
    packs.setItemSelected(2, false);
    EXPECT_EQ(changes.count(), 5);
}

TEST_F(MainWindowTest, TypingALetterMovesTheFocusAndHoveringGivesIt) {
    for (const char* name : {"apple", "banana", "blueberry"})
        game.folder(std::string("Cogs/") + name);
    game.folder("Mods/Only");
    startWith(game.folder());
    ChoiceList& packs = child<ChoiceList>(form, "cogPackList");
    packs.setFocus();
    QTest::keyClicks(&packs, "b");
    ASSERT_GE(packs.currentIndex(), 0);
    EXPECT_TRUE(packs.itemText(packs.currentIndex()).startsWith('b'));
    EXPECT_TRUE(selected(packs).isEmpty());

    form.activateWindow();
    QTest::mouseMove(child<ChoiceList>(form, "modList").viewport(), QPoint(20, 5));
    EXPECT_TRUE(child<ChoiceList>(form, "modList").hasFocus());
    QTest::mouseMove(packs.viewport(), QPoint(20, 5));
    EXPECT_TRUE(packs.hasFocus());
}

TEST_F(MainWindowTest, MinimisingHidesAndClosingEndsTheProgram) {
    startWith("");
    form.showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 2000));
    EXPECT_FALSE(app.exitCode().has_value());

    form.showNormal();
    app.settingsWindow().show();
    form.close();
    EXPECT_EQ(app.exitCode(), 0);
    EXPECT_TRUE(fake.boxes.shown.empty());
}

} // namespace
