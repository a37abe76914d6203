#pragma once

#include "fakes/FakePlatform.h"
#include "support/AfterStart.h"
#include "support/TempDir.h"
#include "support/TheMainWindow.h"
#include "support/Widgets.h"
#include "ui/AppController.h"
#include "ui/FolderList.h"
#include "ui/GameFolderWindow.h"
#include "ui/MainWindow.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

// The program started on fakes, with a game folder of the test's own, the main window on screen and
// the rest of the start done.
class MainWindowFixture : public ::testing::Test {
protected:
    void startWith(const std::string& gameFolder) {
        fake.settingsStorage.set("JKPath", QString::fromStdString(gameFolder));
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_TRUE(waitForTheRestOfTheStart(fake.tray));
    }

    // Opens the picker on folder, as a double click on its entry would, and presses "OK".
    GameFolderWindow& pickGameFolder(const std::string& folder) {
        QTest::mouseClick(&child<QPushButton>(form, "gameFolderButton"), Qt::LeftButton);
        // The picker shows once the stores have been read, off the GUI thread.
        EXPECT_TRUE(QTest::qWaitFor([] { return topLevel<GameFolderWindow>() != nullptr; }));
        GameFolderWindow& picker = *topLevel<GameFolderWindow>();
        EXPECT_TRUE(QTest::qWaitFor([&] { return picker.isVisible(); }));
        child<FolderList>(picker, "folderList").setPath(folder);
        QTest::mouseClick(&child<QPushButton>(picker, "okButton"), Qt::LeftButton);
        // The stores are asked about the folder off the GUI thread.
        EXPECT_TRUE(waitForTheRestOfTheStart(fake.tray));
        return picker;
    }

    TempDir game;
    FakePlatform fake;
    AppController app{fake.platform};
    MainWindow& form = theMainWindow();
};
