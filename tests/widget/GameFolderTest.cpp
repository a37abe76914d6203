#include "core/settings/Settings.h"
#include "fakes/FakeFileSystem.h"
#include "fakes/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "support/StoredSettings.h"
#include "support/TempDir.h"
#include "support/Widgets.h"
#include "ui/AppController.h"
#include "ui/ChoiceList.h"
#include "ui/FolderList.h"
#include "ui/GameFolderWindow.h"
#include "ui/MainWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class GameFolderTest : public MainWindowFixture {
protected:
    QString storedPath() const {
        return fake.settingsStorage.has("JKPath") ? fake.settingsStorage.value("JKPath")
                                                  : QStringLiteral("<none>");
    }
};

TEST_F(GameFolderTest, OkTakesTheCurrentFolderWhenItHoldsTheGameInAnyLetterCase) {
    game.file("JK.EXE");
    game.folder("Mods/Existing");
    startWith({});
    const QString before = storedPath();
    // Highlighting a subfolder without opening it must not change the choice.
    GameFolderWindow& picker = app.gameFolderWindow();
    child<FolderList>(picker, "folderList").setPath(game.path().string());
    child<FolderList>(picker, "folderList")
        .setCurrentRow(child<FolderList>(picker, "folderList").count() - 1);
    QTest::mouseClick(&child<QPushButton>(picker, "okButton"), Qt::LeftButton);
    ASSERT_TRUE(waitForTheRestOfTheStart(fake.tray));

    EXPECT_TRUE(fake.boxes.shown.empty());
    EXPECT_EQ(storedPath().toStdString(), game.folder());
    EXPECT_EQ(child<QLabel>(form, "gameFolderLabel").text().toStdString(), game.folder());
    EXPECT_EQ(storedPath().toStdString(), game.folder());
    EXPECT_NE(storedPath(), before);
    EXPECT_FALSE(picker.isVisible());
    // The lists show the chosen folder's at once.
    ASSERT_EQ(child<ChoiceList>(form, "modList").count(), 1);
    EXPECT_EQ(child<ChoiceList>(form, "modList").itemText(0), "Existing");
}

// A picked folder runs with what its store runs it with; a Steam release's program counts as the game.
TEST_F(GameFolderTest, APickedFolderBringsTheRunnerOfItsInstall) {
    game.file("JediKnight.exe");
    Install steam;
    steam.store = Store::Steam;
    steam.folder = game.path();
    steam.runner = {
        "/steam/proton/files/bin/wine", "/steam/proton/files/bin/wineserver", "/steam/pfx", {}, {}};
    fake.installs.installs = {steam};
    startWith({});

    pickGameFolder(game.path().string());

    EXPECT_TRUE(fake.boxes.shown.empty());
    EXPECT_EQ(storedPath().toStdString(), game.folder());
    EXPECT_EQ(fake.settingsStorage.value("JKStore"), "Steam");
    EXPECT_EQ(fake.settingsStorage.value("JKWine"), "/steam/proton/files/bin/wine");
    EXPECT_EQ(storedRunner(fake.settingsStorage), steam.runner);
}

// A game folder stored before runners were gets the runner of its install once the window is up;
// a later start reads the store again and follows what the player changed there since.
TEST_F(GameFolderTest, AGameFolderStoredAloneGetsItsInstallsRunnerAfterTheStart) {
    game.file("jk.exe");
    Install heroic;
    heroic.store = Store::Heroic;
    heroic.folder = game.path();
    heroic.runner = {"/heroic/wine/bin/wine", "/heroic/wine/bin/wineserver", "/heroic/prefix", {}, {}};
    fake.installs.installs = {heroic};
    fake.settingsStorage.set("FirstRun", "ran ;p");
    fake.settingsStorage.set("JKPath", QString::fromStdString(game.folder()));
    ASSERT_TRUE(app.start());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(fake.installs.searches, 0) << "the stores' files were read before the window showed";

    ASSERT_TRUE(QTest::qWaitFor([this] { return fake.settingsStorage.has("JKStore"); }));
    EXPECT_EQ(fake.settingsStorage.value("JKStore"), "Heroic");
    EXPECT_EQ(storedRunner(fake.settingsStorage), heroic.runner);

    FakePlatform again;
    again.settingsStorage = fake.settingsStorage;
    heroic.runner.launchOptions.environment = {{"WINEDLLOVERRIDES", "ddraw=n,b"}};
    again.installs.installs = {heroic};
    AppController second{again.platform};
    ASSERT_TRUE(second.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return storedRunner(again.settingsStorage) == heroic.runner; }));
    EXPECT_EQ(again.settingsStorage.value("JKLaunchEnvironment"), "WINEDLLOVERRIDES=ddraw=n,b");

    // A store that no longer lists the folder leaves its runner as it was.
    FakePlatform third;
    third.settingsStorage = again.settingsStorage;
    AppController later{third.platform};
    ASSERT_TRUE(later.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return third.installs.searches == 1; }));
    ASSERT_TRUE(waitForTheRestOfTheStart(third.tray));
    EXPECT_EQ(storedRunner(third.settingsStorage), heroic.runner);
    EXPECT_EQ(third.settingsStorage.value("JKStore"), "Heroic");
}

TEST_F(GameFolderTest, AMissingModsFolderIsMadeButAnyLetterCaseCounts) {
    TempDir other;
    game.file("jk.exe");
    other.file("jk.exe");
    other.folder("mods");
    startWith({});
    pickGameFolder(game.path().string());
    EXPECT_TRUE(fs::is_directory(game.path() / "Mods"));

    pickGameFolder(other.path().string());
    EXPECT_FALSE(fs::exists(other.path() / "Mods"));
    EXPECT_EQ(child<QLabel>(form, "gameFolderLabel").text().toStdString(), other.folder());
    EXPECT_TRUE(fake.boxes.shown.empty());
}

// The list reads the disk only through the file system it is given.
TEST(FolderListBoxTest, ListsTheWayDownThenTheSubfoldersWithDotFoldersLastAndOpensOneOnDoubleClick) {
    FakeFileSystem files;
    for (const char* folder : {"/home/b", "/home/.wine/drive_c", "/home/A", "/home/.cache"})
        files.addFolder(folder);
    files.addFile("/home/notes.txt");
    FolderList box(files, "/home/", nullptr);
    box.resize(300, 600);
    box.show();

    std::vector<std::string> shown;
    for (int row = 0; row < box.count(); ++row)
        shown.push_back(box.entryPath(row));
    EXPECT_EQ(shown,
              (std::vector<std::string>{"/", "/home", "/home/A", "/home/b", "/home/.cache", "/home/.wine"}));
    EXPECT_EQ(box.path(), "/home");
    EXPECT_EQ(box.currentRow(), 1);

    // An item view takes a double click as a click followed by the second press.
    const QPoint wine = box.visualItemRect(box.item(box.count() - 1)).center();
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, wine);
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, wine);
    EXPECT_EQ(box.path(), "/home/.wine");
    EXPECT_EQ(box.entryPath(box.count() - 1), "/home/.wine/drive_c");
}

TEST(FolderListBoxTest, OpensOnlyFoldersAndShowsNothingBelowOneItCannotRead) {
    FakeFileSystem files;
    files.addFolder("/games/Locked/inside");
    files.markUnreadable("/games/Locked");
    files.addFile("/games/jk.exe");
    // Not valid UTF-8: shown with a replacement character, opened by its bytes.
    files.addFolder("/games/caf\xe9");
    FolderList box(files, "/games/../games/.", nullptr);
    ASSERT_EQ(box.path(), "/games");

    box.setPath("/games/jk.exe");
    EXPECT_EQ(box.path(), "/games");
    box.setPath("/games/missing");
    EXPECT_EQ(box.path(), "/games");

    ASSERT_EQ(box.entryPath(box.count() - 2), "/games/caf\xe9");
    box.setPath(box.entryPath(box.count() - 2));
    EXPECT_EQ(box.path(), "/games/caf\xe9");

    box.setPath("/games/Locked");
    EXPECT_EQ(box.path(), "/games/Locked");
    EXPECT_EQ(box.count(), 3);
}

TEST_F(GameFolderTest, AFolderWithoutTheGameIsRefusedAndThePickerStays) {
    game.file("Mods/jk.exe"); // one level too deep
    startWith(game.folder());
    for (const std::string& folder : {game.path().string(), std::string("/")}) {
        fake.boxes.shown.clear();
        GameFolderWindow& picker = pickGameFolder(folder);
        ASSERT_EQ(fake.boxes.shown.size(), 1u) << folder;
        EXPECT_EQ(fake.boxes.shown[0].text, QStringLiteral("JK.EXE NOT FOUND"));
        EXPECT_EQ(fake.boxes.shown[0].title, QStringLiteral("Error"));
        EXPECT_EQ(fake.boxes.shown[0].icon, MessageIcon::Critical);
        EXPECT_EQ(fake.boxes.shown[0].parent, &picker);
        EXPECT_TRUE(picker.isVisible());
        EXPECT_EQ(storedPath().toStdString(), game.folder());
        EXPECT_EQ(child<QLabel>(form, "gameFolderLabel").text().toStdString(), game.folder());
    }
    EXPECT_FALSE(fs::exists(fs::path("/Mods")));
}

TEST_F(GameFolderTest, AModsPathThatIsAFileIsRefusedAndThePickerStaysForAnotherTry) {
    TempDir broken;
    broken.file("jk.exe");
    broken.file("Mods", "not a folder");
    startWith(game.folder());
    GameFolderWindow& picker = pickGameFolder(broken.path().string());

    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(fake.boxes.shown[0].text.toStdString(),
              "There is a file named Mods in " + broken.folder() +
                  ", where the game's Mods folder belongs. Move or rename it, then choose the folder again.");
    EXPECT_EQ(fake.boxes.shown[0].title, QStringLiteral("Error"));
    EXPECT_FALSE(app.exitCode());
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(storedPath().toStdString(), game.folder());
    EXPECT_EQ(storedPath().toStdString(), game.folder());
    EXPECT_TRUE(fs::is_regular_file(broken.path() / "Mods"));

    // Mended, the same folder is taken.
    fs::rename(broken.path() / "Mods", broken.path() / "Mods.txt");
    QTest::mouseClick(&child<QPushButton>(picker, "okButton"), Qt::LeftButton);
    ASSERT_TRUE(waitForTheRestOfTheStart(fake.tray));
    EXPECT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(storedPath().toStdString(), broken.folder());
    EXPECT_TRUE(fs::is_directory(broken.path() / "Mods"));
}

class ConflictTest : public GameFolderTest {
protected:
    void SetUp() override {
        game.file("Cogs/Alpha/force.cog");
        game.file("Cogs/Alpha/Force.cog"); // Linux tells them apart, the game does not
        game.file("Cogs/Alpha/alone.cog");
        game.file("Cogs/Bravo/Force.COG");    // the same file once in Resource/Cog
        game.file("Cogs/Charlie/aforce.cog"); // shares only a substring
        startWith(game.folder());
        ASSERT_EQ(packs().count(), 3);
    }
    ChoiceList& packs() { return child<ChoiceList>(form, "cogPackList"); }
    int indexOf(const char* pack) {
        for (int i = 0; i < packs().count(); ++i)
            if (packs().itemName(i) == pack)
                return i;
        ADD_FAILURE() << pack;
        return -1;
    }
    void click(const char* pack) {
        QTest::mouseClick(packs().viewport(), Qt::LeftButton, {},
                          packs().visualRect(packs().model()->index(indexOf(pack), 0)).center());
    }
};

TEST_F(ConflictTest, APackThatCannotBeReadIsNamedAndLeftUnticked) {
    // Listed at startup, a loop of links by now: no one can read it, not even root.
    fs::remove(game.path() / "Cogs/Charlie/aforce.cog");
    fs::remove(game.path() / "Cogs/Charlie");
    fs::create_symlink("Charlie", game.path() / "Cogs/Charlie");
    click("Alpha");
    click("Charlie");

    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_TRUE(fake.boxes.shown[0].text.contains(QString::fromStdString(game.folder() + "Cogs/Charlie/")))
        << fake.boxes.shown[0].text.toStdString();
    EXPECT_TRUE(
        fake.boxes.shown[0].text.endsWith("\n\nCharlie stays unticked: it cannot be checked for conflicts."));
    EXPECT_EQ(fake.boxes.shown[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(app.exitCode());
    EXPECT_FALSE(packs().isItemSelected(indexOf("Charlie")));
    EXPECT_TRUE(packs().isItemSelected(indexOf("Alpha")));
    EXPECT_TRUE(form.isVisible());
}

TEST_F(ConflictTest, TickingAPackThatSharesAFileNameWithATickedOneIsUndoneAfterOneMessage) {
    click("Alpha");
    click("Charlie");
    EXPECT_TRUE(fake.boxes.shown.empty()) << "a shared substring is no clash";

    bool tickedWhileShown = false;
    fake.boxes.whileOpen = [&] { tickedWhileShown = packs().isItemSelected(indexOf("Bravo")); };
    click("Bravo");
    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(fake.boxes.shown[0].text, QStringLiteral("Alpha & Bravo conflict."));
    EXPECT_EQ(fake.boxes.shown[0].title, QStringLiteral("Cogs Conflict"));
    EXPECT_EQ(fake.boxes.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(fake.boxes.shown[0].details, QStringLiteral("Force.cog\nforce.cog")) << "as Alpha names them";
    EXPECT_TRUE(tickedWhileShown);
    EXPECT_FALSE(packs().isItemSelected(indexOf("Bravo")));

    // The space bar ticks the focused item just as a click does.
    ASSERT_EQ(packs().currentIndex(), indexOf("Bravo"));
    QTest::keyClick(&packs(), Qt::Key_Space);
    EXPECT_EQ(fake.boxes.shown.size(), 2u);
    EXPECT_FALSE(packs().isItemSelected(indexOf("Bravo")));

    // Unticking says nothing, and once Alpha is off Bravo may go on.
    click("Alpha");
    click("Bravo");
    EXPECT_EQ(fake.boxes.shown.size(), 2u);
    EXPECT_TRUE(packs().isItemSelected(indexOf("Bravo")));
    EXPECT_TRUE(packs().isItemSelected(indexOf("Charlie")));
}

} // namespace
