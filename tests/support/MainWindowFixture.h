#pragma once

#include "fakes/FakePlatform.h"
#include "support/AfterStart.h"
#include "support/TempDir.h"
#include "ui/AppController.h"
#include "ui/MainWindow.h"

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

    TempDir game;
    FakePlatform fake;
    AppController app{fake.platform};
    MainWindow& form = app.mainWindow();
};
