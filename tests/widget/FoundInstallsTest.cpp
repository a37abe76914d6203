#include "core/settings/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "support/StoreInstall.h"
#include "support/StoredSettings.h"
#include "support/TempDir.h"
#include "support/Widgets.h"
#include "ui/AppController.h"
#include "ui/FolderList.h"
#include "ui/GameFolderWindow.h"
#include "ui/MainWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

QString rowText(const char* store, const TempDir& folder) {
    return QString::fromLatin1(store) + QStringLiteral(" — ") +
           QString::fromStdString(folder.path().string());
}

QListWidget* installList(GameFolderWindow& picker) {
    return picker.findChild<QListWidget*>(QStringLiteral("installList"));
}

void clickRow(QListWidget& list, int row) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

class FoundInstallsTest : public MainWindowFixture {
protected:
    GameFolderWindow& openPicker() {
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("gameFolderButton")), Qt::LeftButton);
        // The stores are read off the GUI thread first.
        EXPECT_TRUE(QTest::qWaitFor([] { return topLevel<GameFolderWindow>() != nullptr; }));
        GameFolderWindow& picker = app.gameFolderWindow();
        EXPECT_TRUE(picker.isVisible());
        return picker;
    }

    TempDir steamGame, heroicGame, lutrisGame;
};

TEST_F(FoundInstallsTest, TheInstallsAreListedInOrderAboveTheTreeAndOneClickTakesOne) {
    steamGame.file("JediKnight.exe");
    lutrisGame.file("jk.exe");
    // The store still lists this one, but its game program is gone.
    heroicGame.file("readme.txt");
    const Install lutris = installIn(Store::Lutris, lutrisGame);
    fake.installs.installs = {installIn(Store::Steam, steamGame), installIn(Store::Heroic, heroicGame),
                              lutris};
    startWith({});
    GameFolderWindow& picker = openPicker();
    QListWidget* list = installList(picker);
    ASSERT_NE(list, nullptr);

    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    EXPECT_EQ(rows, QStringList({rowText("Steam", steamGame), rowText("Heroic", heroicGame),
                                 rowText("Lutris", lutrisGame)}));
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select JK.EXE Folder:"));

    // The list sits on top with every row in sight; the rest of the window moved down by its height.
    const int grown = list->height();
    EXPECT_EQ(list->geometry().topLeft(), QPoint(0, 0));
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(2))));
    EXPECT_EQ(picker.size(), QSize(312, 182 + grown));
    EXPECT_EQ(child<FolderList>(picker, "folderList").geometry(), QRect(0, 0, 313, 156).translated(0, grown));
    EXPECT_EQ(child<QPushButton>(picker, "okButton").geometry(),
              QRect(80, 160, 145, 17).translated(0, grown));

    clickRow(*list, 1);
    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(fake.boxes.shown[0].text, QStringLiteral("JK.EXE NOT FOUND"));
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(fake.settingsStorage.value("JKPath"), "");
    EXPECT_FALSE(fake.settingsStorage.has("JKStore"));

    clickRow(*list, 2);
    EXPECT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(fake.settingsStorage.value("JKPath").toStdString(), lutrisGame.folder());
    EXPECT_EQ(child<QLabel>(form, "gameFolderLabel").text().toStdString(), lutrisGame.folder());
    EXPECT_EQ(fake.settingsStorage.value("JKStore"), "Lutris");
    EXPECT_EQ(storedRunner(fake.settingsStorage), lutris.runner);
    EXPECT_TRUE(fs::is_directory(lutrisGame.path() / "Mods"));
}

TEST_F(FoundInstallsTest, WithNoInstallFoundThePickerIsLaidOutAsBefore) {
    startWith({});
    GameFolderWindow& picker = openPicker();

    EXPECT_EQ(installList(picker), nullptr);
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select JK.EXE Folder:"));
    EXPECT_EQ(picker.size(), QSize(312, 182));
    EXPECT_EQ(child<FolderList>(picker, "folderList").geometry(), QRect(0, 0, 313, 156));
    EXPECT_EQ(child<QPushButton>(picker, "okButton").geometry(), QRect(80, 160, 145, 17));
}

struct OfferCase {
    const char* name;
    bool gameFolderSet;
    int installsFound;
    bool offered;
};

void PrintTo(const OfferCase& offer, std::ostream* out) {
    *out << offer.name;
}

class FirstStartOfferTest : public FoundInstallsTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(FirstStartOfferTest, OneFoundInstallIsOfferedWhenNoGameFolderIsSet) {
    steamGame.file("jk.exe");
    heroicGame.file("jk.exe");
    const std::vector<Install> found = {installIn(Store::Steam, steamGame),
                                        installIn(Store::Heroic, heroicGame)};
    fake.installs.installs.assign(found.begin(), found.begin() + GetParam().installsFound);
    if (GetParam().gameFolderSet) {
        fake.settingsStorage.set("FirstRun", "ran ;p");
        fake.settingsStorage.set("JKPath", QString::fromStdString(steamGame.folder()));
    }
    ASSERT_TRUE(app.start());
    EXPECT_EQ(fake.installs.searches, 0) << "the stores' files were read before the window showed";
    const QStringList writesAtStart = fake.settingsStorage.writes;
    const QString folderAtStart = fake.settingsStorage.value("JKPath");

    ASSERT_TRUE(waitForTheRestOfTheStart(fake.tray));

    ASSERT_EQ(topLevel<GameFolderWindow>() != nullptr, GetParam().offered);
    if (!GetParam().offered)
        return;
    GameFolderWindow& picker = app.gameFolderWindow();
    EXPECT_TRUE(picker.isVisible());
    QListWidget* list = installList(picker);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), rowText("Steam", steamGame));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(list->item(0)->isSelected());
    EXPECT_EQ(fake.settingsStorage.writes, writesAtStart);
    EXPECT_EQ(fake.settingsStorage.value("JKPath"), folderAtStart);
}

INSTANTIATE_TEST_SUITE_P(Starts, FirstStartOfferTest,
                         testing::Values(OfferCase{"OneInstallAndNoGameFolder", false, 1, true},
                                         OfferCase{"AGameFolderSet", true, 1, false},
                                         OfferCase{"NoInstall", false, 0, false},
                                         OfferCase{"TwoInstalls", false, 2, false}),
                         [](const testing::TestParamInfo<OfferCase>& offer) {
                             return std::string(offer.param.name);
                         });

// The stores' files are read on a thread of their own: on a slow disk the window stays live, and the
// offer comes once the search has returned.
TEST_F(FoundInstallsTest, ASlowStoreSearchLeavesTheWindowLive) {
    steamGame.file("jk.exe");
    fake.installs.installs = {installIn(Store::Steam, steamGame)};
    fake.installs.slowDisk.hold();
    ASSERT_TRUE(app.start());

    ASSERT_TRUE(QTest::qWaitFor([this] { return fake.installs.searches == 1; }));
    // The event loop runs meanwhile: the tray icon goes up and a timer fires.
    bool timerFired = false;
    QTimer::singleShot(0, [&timerFired] { timerFired = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return timerFired && !fake.tray.calls.empty(); }));
    EXPECT_EQ(topLevel<GameFolderWindow>(), nullptr);

    fake.installs.slowDisk.release();
    ASSERT_TRUE(waitForTheRestOfTheStart(fake.tray));
    ASSERT_NE(topLevel<GameFolderWindow>(), nullptr);
    EXPECT_TRUE(app.gameFolderWindow().isVisible());
}

// The picker's own search of the stores runs off the GUI thread too.
TEST_F(FoundInstallsTest, ThePickerWaitsForASlowStoreSearchWithTheWindowLive) {
    steamGame.file("jk.exe");
    fake.installs.installs = {installIn(Store::Steam, steamGame)};
    startWith(game.folder());
    const int before = fake.installs.searches;
    fake.installs.slowDisk.hold();

    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("gameFolderButton")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.installs.searches == before + 1; }));
    bool timerFired = false;
    QTimer::singleShot(0, [&timerFired] { timerFired = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return timerFired; }));
    EXPECT_EQ(topLevel<GameFolderWindow>(), nullptr);

    fake.installs.slowDisk.release();
    ASSERT_TRUE(QTest::qWaitFor([] { return topLevel<GameFolderWindow>() != nullptr; }));
    ASSERT_NE(installList(app.gameFolderWindow()), nullptr) << "the install found is offered";
}

// The offered install is taken with Enter on its row or with "OK", as the folder tree shows it too.
class OfferConfirmTest : public FoundInstallsTest, public testing::WithParamInterface<bool> {};

TEST_P(OfferConfirmTest, TheOfferedInstallIsTakenWithOneKeyOrClick) {
    steamGame.file("jk.exe");
    const Install steam = installIn(Store::Steam, steamGame);
    fake.installs.installs = {steam};
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(waitForTheRestOfTheStart(fake.tray));
    ASSERT_NE(topLevel<GameFolderWindow>(), nullptr);
    GameFolderWindow& picker = app.gameFolderWindow();
    ASSERT_NE(installList(picker), nullptr);

    if (GetParam())
        QTest::keyClick(installList(picker), Qt::Key_Return);
    else
        QTest::mouseClick(&child<QPushButton>(picker, "okButton"), Qt::LeftButton);
    ASSERT_TRUE(waitForTheRestOfTheStart(fake.tray));

    EXPECT_TRUE(fake.boxes.shown.empty());
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(fake.settingsStorage.value("JKPath").toStdString(), steamGame.folder());
    EXPECT_EQ(fake.settingsStorage.value("JKStore"), "Steam");
    EXPECT_EQ(storedRunner(fake.settingsStorage), steam.runner);
}

INSTANTIATE_TEST_SUITE_P(Confirmations, OfferConfirmTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& enter) {
                             return std::string(enter.param ? "Enter" : "OkButton");
                         });

} // namespace
