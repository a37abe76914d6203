#include "core/settings/Settings.h"
#include "linux/XdgUrlOpener.h"
#include "support/MainWindowFixture.h"
#include "support/TheMainWindow.h"
#include "support/Widgets.h"
#include "ui/ChoiceList.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class ContentListsTest : public MainWindowFixture {
protected:
    ChoiceList& mods() { return child<ChoiceList>(form, "modList"); }
    ChoiceList& packs() { return child<ChoiceList>(form, "cogPackList"); }

    static QStringList names(const ChoiceList& list) {
        QStringList out;
        for (int index = 0; index < list.count(); ++index)
            out << list.itemText(index);
        out.sort();
        return out;
    }
    // Whether list comes to show exactly expected within the time limit.
    static testing::AssertionResult shows(const ChoiceList& list, const QStringList& expected) {
        if (QTest::qWaitFor([&] { return names(list) == expected; }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "the list shows " << names(list).join(QStringLiteral(", ")).toStdString();
    }
    static QStringList picked(const ChoiceList& list) {
        QStringList out;
        for (int index = 0; index < list.count(); ++index)
            if (list.isItemSelected(index))
                out << list.itemText(index);
        out.sort();
        return out;
    }
    static int indexOf(const ChoiceList& list, const QString& name) {
        for (int index = 0; index < list.count(); ++index)
            if (list.itemText(index) == name)
                return index;
        return -1;
    }
    static void pick(ChoiceList& list, const QString& name) {
        const int index = indexOf(list, name);
        ASSERT_GE(index, 0) << name.toStdString();
        list.setItemSelected(index, true);
    }

    // The list's context menu as a right click on the item named name (none: on empty space) opens it.
    // A menu from before, whose action was triggered without closing it, goes first.
    static QMenu& menuOn(ChoiceList& list, const QString& name = {}) {
        qDeleteAll(list.findChildren<QMenu*>(QStringLiteral("listMenu")));
        const int index = name.isEmpty() ? -1 : indexOf(list, name);
        const QPoint position = index >= 0 ? list.visualRect(list.model()->index(index, 0)).center()
                                           : QPoint(5, list.viewport()->height() - 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, position, list.viewport()->mapToGlobal(position));
        QApplication::sendEvent(list.viewport(), &event);
        return child<QMenu>(list, "listMenu");
    }
    static QStringList actions(const QMenu& menu) {
        QStringList out;
        for (const QAction* action : menu.actions())
            if (!action->isSeparator())
                out << action->text();
        return out;
    }
};

TEST_F(ContentListsTest, FoldersAddedRenamedOrRemovedShowKeepingWhatIsPicked) {
    for (const char* name : {"Mods/Alpha", "Mods/Bravo", "Cogs/PackA", "Cogs/PackB", "Cogs/PackC"})
        game.folder(name);
    startWith(game.folder());
    pick(mods(), "Bravo");
    pick(packs(), "PackA");
    pick(packs(), "PackC");

    game.folder("Mods/Charlie");
    fs::rename(game.path() / "Mods/Alpha", game.path() / "Mods/Aleph");
    fs::rename(game.path() / "Cogs/PackC", game.path() / "Cogs/PackZ");
    fs::remove_all(game.path() / "Cogs/PackB");

    ASSERT_TRUE(shows(mods(), QStringList({"Aleph", "Bravo", "Charlie"})));
    ASSERT_TRUE(shows(packs(), QStringList({"PackA", "PackZ"})));
    EXPECT_EQ(picked(mods()), QStringList{"Bravo"});
    // A renamed pack is another pack to the game: its tick goes with the old name.
    EXPECT_EQ(picked(packs()), QStringList{"PackA"});

    // The picked mod itself going leaves no mod picked.
    fs::remove_all(game.path() / "Mods/Bravo");
    ASSERT_TRUE(shows(mods(), QStringList({"Aleph", "Charlie"})));
    EXPECT_TRUE(picked(mods()).isEmpty());
}

TEST_F(ContentListsTest, AModsOrCogsFolderMadeLaterIsFollowedUnderTheNameItIsGiven) {
    startWith(game.folder());
    ASSERT_EQ(mods().count(), 0);

    game.folder("mods/First");
    ASSERT_TRUE(shows(mods(), QStringList{"First"}));
    // The new folder is watched itself, not only its parent.
    game.folder("mods/Second");
    ASSERT_TRUE(shows(mods(), QStringList({"First", "Second"})));
    game.folder("COGS/Pack");
    ASSERT_TRUE(shows(packs(), QStringList{"Pack"}));
    game.folder("COGS/Other");
    ASSERT_TRUE(shows(packs(), QStringList({"Other", "Pack"})));
}

// A reinstall, a restore or a store's file check takes the folders away for a while and makes them
// again; the lists must not stay empty once they are back.
TEST_F(ContentListsTest, ListsComeBackWhenTheirFoldersAreRemovedAndMadeAgain) {
    const fs::path gameFolder = game.folder("Steam/JK");
    game.folder("Steam/JK/Mods/Old");
    game.folder("Steam/JK/Cogs/OldPack");
    startWith(gameFolder.string() + "/");
    ASSERT_EQ(names(mods()), QStringList{"Old"});

    // Mods alone, the game folder, then the folder above it, which is more than one level to climb.
    int round = 0;
    for (const char* removed : {"Steam/JK/Mods", "Steam/JK", "Steam"}) {
        SCOPED_TRACE(removed);
        const QString mod = QStringLiteral("Mod%1").arg(++round);
        const QString pack = QStringLiteral("Pack%1").arg(round);
        fs::remove_all(game.path() / removed);
        ASSERT_TRUE(shows(mods(), {}));

        game.folder("Steam/JK/Mods/" + mod.toStdString());
        game.folder("Steam/JK/Cogs/" + pack.toStdString());
        ASSERT_TRUE(shows(mods(), QStringList{mod}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return indexOf(packs(), pack) >= 0; }))
            << names(packs()).join(QStringLiteral(", ")).toStdString();
        // The folder that came back is watched itself again, not only the one above it.
        game.folder("Steam/JK/Mods/" + mod.toStdString() + "b");
        ASSERT_TRUE(shows(mods(), QStringList({mod, mod + QStringLiteral("b")})));
    }
}

// Windows lists a folder sorted by name ignoring case; the file system here reports hash or
// creation order.
TEST_F(ContentListsTest, ListsShowNamesInWindowsOrder) {
    const std::vector<std::string> sorted = {"A", "a", "b", "Dark Tide", "Rebel Ops", "Épée", "Été", "été"};
    // Made in their sorted order, which a listing newest first would reverse.
    for (const std::string& name : sorted) {
        game.folder("Mods/" + name);
        game.folder("Cogs/" + name);
    }
    startWith(game.folder());

    QStringList expected;
    for (const std::string& name : sorted)
        expected << QString::fromStdString(name);
    for (const ChoiceList* list : {&mods(), &packs()}) {
        QStringList shown;
        for (int index = 0; index < list->count(); ++index)
            shown << list->itemText(index);
        EXPECT_EQ(shown, expected) << list->objectName().toStdString();
    }
}

TEST_F(ContentListsTest, ChoosingAGameFolderFillsBothListsAtOnceWithNothingPicked) {
    game.folder("Mods/Here");
    game.folder("Cogs/HerePack");
    TempDir other;
    other.folder("Mods/There");
    // The picker takes only a folder that holds the game.
    game.file("jk.exe");
    other.file("jk.exe");
    startWith(game.folder());
    pick(mods(), "Here");
    pick(packs(), "HerePack");

    pickGameFolder(other.folder());
    EXPECT_EQ(names(mods()), QStringList{"There"});
    EXPECT_EQ(packs().count(), 0);
    // And follows the new folder, no longer the old one.
    other.folder("Cogs/TherePack");
    ASSERT_TRUE(shows(packs(), QStringList{"TherePack"}));

    pickGameFolder(game.folder());
    EXPECT_EQ(names(mods()), QStringList{"Here"});
    EXPECT_TRUE(picked(mods()).isEmpty());
    EXPECT_TRUE(picked(packs()).isEmpty());
}

TEST_F(ContentListsTest, AnItemsMenuOpensItsFolderTrashesItOrAsksForDetails) {
    game.folder("mods/Alpha");
    game.file("mods/loose.gob");
    game.folder("Cogs/Pack \xc3\xa9");
    startWith(game.folder());

    EXPECT_EQ(actions(menuOn(mods(), "Alpha")),
              QStringList({"Open Folder", "Move to Trash", "Details…", "Install from archive…"}));
    child<QAction>(menuOn(mods(), "Alpha"), "openFolderAction").trigger();
    child<QAction>(menuOn(mods(), "loose.gob"), "openFolderAction").trigger();
    child<QAction>(menuOn(packs(), QStringLiteral("Pack é")), "openFolderAction").trigger();
    EXPECT_EQ(
        fake.urls.opened,
        QStringList({QUrl::fromLocalFile(QString::fromStdString(game.folder() + "mods/Alpha")).toString(),
                     QUrl::fromLocalFile(QString::fromStdString(game.folder() + "mods")).toString(),
                     QUrl::fromLocalFile(QString::fromStdString(game.folder() + "Cogs/Pack é")).toString()}));

    QSignalSpy details(&form, &MainWindow::detailsRequested);
    child<QAction>(menuOn(packs(), QStringLiteral("Pack é")), "detailsAction").trigger();
    ASSERT_EQ(details.count(), 1);
    EXPECT_EQ(details[0][0].toString(), QString::fromStdString(game.folder() + "Cogs/Pack é"));

    EXPECT_EQ(actions(menuOn(mods())), QStringList{"Install from archive…"});
    EXPECT_TRUE(fake.boxes.shown.empty());
}

TEST_F(ContentListsTest, MoveToTrashAsksFirstAndTheListFollowsAtOnce) {
    game.folder("Mods/Alpha");
    game.folder("Mods/Bravo");
    startWith(game.folder());
    pick(mods(), "Bravo");

    fake.boxes.answer = [](const FakeMessageBoxes::Shown&) { return MessageAnswer::No; };
    child<QAction>(menuOn(mods(), "Alpha"), "moveToTrashAction").trigger();
    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(fake.boxes.shown[0].text, "Move Alpha to the trash?");
    EXPECT_EQ(fake.boxes.shown[0].answers.front(), MessageAnswer::No);
    EXPECT_TRUE(fake.trash.asked.empty());

    fake.boxes.answer = [](const FakeMessageBoxes::Shown&) { return MessageAnswer::Yes; };
    child<QAction>(menuOn(mods(), "Alpha"), "moveToTrashAction").trigger();
    EXPECT_EQ(fake.trash.asked, std::vector<std::string>{game.folder() + "Mods/Alpha"});
    EXPECT_EQ(names(mods()), QStringList{"Bravo"});
    EXPECT_EQ(picked(mods()), QStringList{"Bravo"});

    fake.trash.refuses = true;
    child<QAction>(menuOn(mods(), "Bravo"), "moveToTrashAction").trigger();
    EXPECT_EQ(fake.boxes.shown.back().text, "Bravo could not be moved to the trash.");
    EXPECT_EQ(names(mods()), QStringList{"Bravo"});
}

TEST_F(ContentListsTest, AFolderTheDesktopCannotOpenIsNamedInABox) {
    game.folder("mods/Alpha");
    // Started, xdg-open ends this way where no file manager is there to take a folder.
    TempDir bin;
    const fs::path opener =
        bin.file("xdg-open", "#!/bin/sh\necho 'xdg-open: no method available for opening' >&2\nexit 3\n");
    fs::permissions(opener, fs::perms::owner_all);
    XdgUrlOpener urls(QString::fromStdString(opener.string()));
    Platform platform{fake.files,        fake.settingsStorage,
                      fake.instance,     fake.handOver,
                      fake.boxes,        fake.tray,
                      fake.http,         fake.keys,
                      fake.keyboard,     urls,
                      fake.addresses,    fake.shortcuts,
                      fake.launchProbes, fake.starter,
                      fake.windows,      fake.installs,
                      fake.trash,        fake.archives};
    fake.settingsStorage.set("JKPath", QString::fromStdString(game.folder()));
    AppController opening(platform);
    ASSERT_TRUE(opening.start());
    ASSERT_TRUE(waitForTheRestOfTheStart(fake.tray));

    child<QAction>(menuOn(child<ChoiceList>(theMainWindow(), "modList"), "Alpha"), "openFolderAction")
        .trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fake.boxes.shown.empty(); }));
    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(fake.boxes.shown[0].text,
              QString::fromStdString("Cannot open " + game.folder() + "mods/Alpha"));
    EXPECT_EQ(fake.boxes.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(fake.boxes.shown[0].parent, &theMainWindow());
}

} // namespace
