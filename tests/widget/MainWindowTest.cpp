#include "app/Application.h"
#include "app/ChangeLabel.h"
#include "app/Form1.h"
#include "content/MarkerListBox.h"
#include "fakes/FakePlatform.h"
#include "settings/FrmSettings.h"
#include "support/MainWindowFixture.h"
#include "support/TempDir.h"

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
    static QStringList texts(const MarkerListBox& list) {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.itemText(i);
        out.sort();
        return out;
    }
    static QList<int> selected(const MarkerListBox& list) {
        QList<int> out;
        for (int i = 0; i < list.count(); ++i)
            if (list.isItemSelected(i))
                out << i;
        return out;
    }
    static void clickItem(MarkerListBox& list, int index) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.itemRect(index).center());
    }
};

TEST_F(MainWindowTest, LaysOutTheControlsInTwips) {
    startWith("");
    EXPECT_EQ(form.windowTitle(), "Oxbrindle");
    EXPECT_EQ(form.size(), QSize(479, 534));
    EXPECT_EQ(form.List1().geometry(), QRect(16, 96, 457, 185));
    EXPECT_EQ(form.List2().geometry(), QRect(8, 312, 457, 185));
    EXPECT_EQ(form.Command3().geometry(), QRect(112, 504, 233, 25));
    EXPECT_EQ(form.Command3().text(), "Launch");
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The working text box lies beyond the right edge.
    EXPECT_FALSE(form.rect().intersects(form.Text1().geometry()));
    EXPECT_EQ(form.Timer1().interval(), 1000);
    EXPECT_EQ(form.JKChangeTitle().interval(), 500);
    EXPECT_FALSE(form.JKChangeTitle().isActive());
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
    EXPECT_EQ(texts(form.List1()), QStringList({"...", "Blank Name (2).zip", "ModA", "readme.txt"}));
    ASSERT_EQ(form.List2().count(), 2);
    // A name that is not UTF-8 still leads back to its file.
    std::vector<std::string> names = {form.List2().itemName(0), form.List2().itemName(1)};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"PackOne", "\xff\xfe-odd.cog"}));
    EXPECT_TRUE(selected(form.List1()).isEmpty());
    EXPECT_TRUE(selected(form.List2()).isEmpty());
}

TEST_F(MainWindowTest, MissingFoldersGiveEmptyListsAndTheListsAreNotRefilled) {
    startWith(game.folder());
    EXPECT_EQ(form.List1().count(), 0);
    EXPECT_EQ(form.List2().count(), 0);
    game.folder("Mods/Later");
    form.JKPath().setCaption(QString::fromStdString(game.folder()));
    EXPECT_EQ(form.List1().count(), 0);
}

TEST_F(MainWindowTest, ModsAreChosenOneAtATimeAndPacksTickedFreely) {
    for (const char* name : {"Alpha", "Bravo", "Charlie"}) {
        game.folder(std::string("Mods/") + name);
        game.folder(std::string("Cogs/") + name);
    }
    startWith(game.folder());
    MarkerListBox& mods = form.List1();
    MarkerListBox& packs = form.List2();

    clickItem(mods, 0);
    clickItem(mods, 2);
    clickItem(mods, 2);
    EXPECT_EQ(selected(mods), QList<int>({2}));

    QSignalSpy changes(&packs, &MarkerListBox::Change);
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
    MarkerListBox& packs = form.List2();
    packs.setFocus();
    QTest::keyClicks(&packs, "b");
    ASSERT_GE(packs.currentIndex(), 0);
    EXPECT_TRUE(packs.itemText(packs.currentIndex()).startsWith('b'));
    EXPECT_TRUE(selected(packs).isEmpty());

    form.activateWindow();
    QTest::mouseMove(form.List1().viewport(), QPoint(20, 5));
    EXPECT_TRUE(form.List1().hasFocus());
    QTest::mouseMove(packs.viewport(), QPoint(20, 5));
    EXPECT_TRUE(packs.hasFocus());
}

TEST_F(MainWindowTest, MinimisingHidesAndClosingEndsTheProgram) {
    startWith("");
    form.showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 2000));
    EXPECT_FALSE(fake.programEnd.code.has_value());

    form.showNormal();
    app.frmSettings().show();
    form.close();
    EXPECT_EQ(fake.programEnd.code, 0);
    EXPECT_TRUE(fake.boxes.shown.empty());
}

} // namespace
