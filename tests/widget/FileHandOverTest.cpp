#include "fakes/FakePlatform.h"
#include "support/AfterStart.h"
#include "support/TheMainWindow.h"
#include "ui/AppController.h"
#include "ui/MainWindow.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <optional>

namespace {

class FileHandOverTest : public ::testing::Test {
protected:
    FakePlatform fake;
    const QStringList archives{"/downloads/Aardvark Mod.zip", "/downloads/cogs.7z"};
};

TEST_F(FileHandOverTest, ASecondCopyHandsItsFilesToTheFirstAndEnds) {
    const struct {
        const char* what;
        QStringList files;
        bool reachable;
        QStringList handedOver;
        std::optional<int> exitCode;
    } cases[] = {
        {"no files: leaves quietly, asking nothing of the bus", {}, false, {}, std::nullopt},
        {"files handed over", archives, true, archives, std::nullopt},
        {"the running copy out of reach", archives, false, archives, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform platform;
        platform.instance.otherCopy = true;
        platform.handOver.reachable = c.reachable;
        AppController app(platform.platform);
        EXPECT_FALSE(app.start(c.files));
        EXPECT_FALSE(theMainWindow().isVisible());
        EXPECT_EQ(platform.handOver.handedOver, c.handedOver);
        EXPECT_FALSE(platform.handOver.received) << "a second copy must not take files itself";
        EXPECT_EQ(app.exitCode(), c.exitCode);
        EXPECT_TRUE(platform.settingsStorage.writes.isEmpty());
        // Started from a file manager there is no terminal: the reason shows in a box.
        if (c.exitCode) {
            ASSERT_EQ(platform.boxes.shown.size(), 1u);
            EXPECT_EQ(platform.boxes.shown[0].text,
                      "Cannot hand the files to the running Oxbrindle: it does not answer");
            EXPECT_EQ(platform.boxes.shown[0].icon, MessageIcon::Warning);
        } else {
            EXPECT_TRUE(platform.boxes.shown.empty());
        }
    }
}

TEST_F(FileHandOverTest, TheFilesOfTheFirstCopyAreInstalledOnceItsWindowIsOnScreen) {
    AppController app(fake.platform);
    QSignalSpy install(&app.archiveRequests(), &ArchiveRequests::archivesHandedOver);
    ASSERT_TRUE(app.start(archives));
    EXPECT_TRUE(install.isEmpty()) << "before the first frame";
    ASSERT_TRUE(waitForTheRestOfTheStart(fake.tray));
    ASSERT_EQ(install.size(), 1);
    EXPECT_EQ(install.at(0).at(0).toStringList(), archives);
    EXPECT_TRUE(fake.handOver.handedOver.isEmpty());
    EXPECT_TRUE(fake.handOver.received) << "the first copy takes files from later ones";
}

TEST_F(FileHandOverTest, FilesFromALaterCopyAreInstalledAndBringTheWindowBack) {
    AppController app(fake.platform);
    QSignalSpy install(&app.archiveRequests(), &ArchiveRequests::archivesHandedOver);
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(waitForTheRestOfTheStart(fake.tray));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(fake.handOver.received); }));
    EXPECT_TRUE(install.isEmpty()) << "started without files";

    for (const auto& [how, hide] :
         {std::pair<const char*, void (*)(QWidget&)>{"hidden to the tray", [](QWidget& w) { w.hide(); }},
          {"minimised", [](QWidget& w) { w.showMinimized(); }}}) {
        SCOPED_TRACE(how);
        install.clear();
        hide(theMainWindow());
        fake.handOver.received(archives);
        ASSERT_EQ(install.size(), 1);
        EXPECT_EQ(install.at(0).at(0).toStringList(), archives);
        EXPECT_TRUE(theMainWindow().isVisible());
        EXPECT_FALSE(theMainWindow().isMinimized());

        // A plain start of another copy from the menu brings it back too, installing nothing.
        hide(theMainWindow());
        fake.handOver.activated();
        EXPECT_TRUE(theMainWindow().isVisible());
        EXPECT_FALSE(theMainWindow().isMinimized());
        EXPECT_EQ(install.size(), 1);
    }
}

} // namespace
