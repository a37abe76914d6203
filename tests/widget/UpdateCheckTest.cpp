#include "core/net/PublishedVersion.h"
#include "core/settings/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/AfterStart.h"
#include "support/TheMainWindow.h"
#include "support/Widgets.h"
#include "ui/AppController.h"
#include "ui/LinkLabel.h"
#include "ui/MainWindow.h"
#include "ui/SettingsWindow.h"
#include "ui/UpdateWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

class UpdateCheckTest : public ::testing::Test {
protected:
    void publish(const std::string& text) {
        fake.http.bodies[fake.addresses.versionFile.toStdString()] = text;
    }
    // The next minor version after the program's own, as the site would publish it: padded, as a text
    // under 8 characters counts as no version at all.
    static std::string nextVersion() {
        const QString own = ownVersionText();
        return (own.section(u'.', 0, 0) + u'.' + QString::number(own.section(u'.', 1).toInt() + 1))
            .leftJustified(8)
            .toStdString();
    }
    static bool updateShown() {
        const UpdateWindow* update = topLevel<UpdateWindow>();
        return update != nullptr && update->isVisible();
    }
    // Runs the event loop until the answer of the check under way has been acted on. The check runs
    // on a thread of its own, and its object goes once the answer is handled.
    static bool checkDone() {
        return QTest::qWaitFor(
            [&] { return theMainWindow().findChild<QObject*>(QStringLiteral("updateCheck")) == nullptr; });
    }

    FakePlatform fake;
};

TEST_F(UpdateCheckTest, OnlyANewerPublishedVersionShowsTheUpdateWindow) {
    const struct {
        std::string published;
        bool shown;
    } cases[] = {{nextVersion(), true}, {ownVersionText().leftJustified(8).toStdString(), false}};
    for (const auto& c : cases) {
        publish(c.published);
        AppController app(fake.platform);
        app.checkForUpdates();
        ASSERT_TRUE(checkDone());
        EXPECT_EQ(updateShown(), c.shown) << '"' << c.published << '"';
    }
}

TEST_F(UpdateCheckTest, NoNetworkShowsNothingAndStartupGoesOn) {
    fake.settingsStorage.set("FirstRun", "ran ;p");
    fake.settingsStorage.set("CheckForUpdates", "1");
    AppController app(fake.platform);
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(waitForTheRestOfTheStart(fake.tray));
    ASSERT_TRUE(checkDone());
    EXPECT_EQ(fake.http.requested, std::vector<std::string>{fake.addresses.versionFile.toStdString()});
    EXPECT_EQ(topLevel<UpdateWindow>(), nullptr);
    EXPECT_TRUE(theMainWindow().isVisible());
    EXPECT_TRUE(fake.boxes.shown.empty());
}

TEST_F(UpdateCheckTest, StartupChecksOnlyWhenTheSettingIsOnAndNeverOnTheFirstRun) {
    publish(nextVersion());
    {
        AppController first(fake.platform);
        ASSERT_TRUE(first.start());
        ASSERT_TRUE(waitForTheRestOfTheStart(fake.tray));
        EXPECT_TRUE(fake.http.requested.empty()) << "the first run seeds the setting but does not check";
    }
    {
        fake.tray.calls.clear();
        AppController second(fake.platform);
        ASSERT_TRUE(second.start());
        EXPECT_TRUE(QTest::qWaitFor(updateShown));
        EXPECT_EQ(fake.http.requested.size(), 1u);
        child<QCheckBox>(second.settingsWindow(), "checkForUpdatesBox").setChecked(false);
    }
    fake.http.requested.clear();
    fake.tray.calls.clear();
    AppController third(fake.platform);
    ASSERT_TRUE(third.start());
    ASSERT_TRUE(waitForTheRestOfTheStart(fake.tray));
    EXPECT_EQ(theMainWindow().findChild<QObject*>(QStringLiteral("updateCheck")), nullptr);
    EXPECT_TRUE(fake.http.requested.empty());
    EXPECT_EQ(topLevel<UpdateWindow>(), nullptr);
}

// A service that takes its time holds up neither the first window nor anything else the start does;
// its answer still brings up the update window.
TEST_F(UpdateCheckTest, ASlowServiceHoldsUpNothingAndItsAnswerStillCounts) {
    publish(nextVersion());
    fake.settingsStorage.set("FirstRun", "ran ;p");
    fake.settingsStorage.set("CheckForUpdates", "1");
    fake.http.hold();
    AppController app(fake.platform);
    ASSERT_TRUE(app.start());
    EXPECT_TRUE(fake.tray.calls.empty()) << "the icon went up before the window's first frame";
    EXPECT_EQ(fake.installs.searches, 0) << "the stores were read before the window's first frame";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&theMainWindow()));
    ASSERT_TRUE(waitForTheRestOfTheStart(fake.tray));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.http.requestCount() == 1; }));

    EXPECT_TRUE(fake.tray.shown);
    EXPECT_EQ(fake.installs.searches, 1) << "the stores were not looked at";
    EXPECT_FALSE(updateShown());
    fake.http.release();
    EXPECT_TRUE(QTest::qWaitFor(updateShown));
}

// The program may end while the service has not answered: it waits for the request, which is
// bounded by the HTTP client's time limit, and nothing runs on what has gone.
TEST_F(UpdateCheckTest, AnEndWhileTheServiceHasNotAnsweredLeavesNothingBehind) {
    publish(nextVersion());
    fake.http.hold();
    std::thread answer;
    {
        AppController app(fake.platform);
        app.checkForUpdates();
        ASSERT_TRUE(QTest::qWaitFor([&] { return fake.http.requestCount() == 1; }));
        app.endProgram(0);
        // The GUI thread is held up in the end meanwhile: the service answers from outside it.
        answer = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            fake.http.release();
        });
    }
    answer.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(topLevel<UpdateWindow>(), nullptr);
}

TEST_F(UpdateCheckTest, TheUpdateWindowNamesTheSiteAndEachClickOpensTheArchive) {
    AppController app(fake.platform);
    UpdateWindow& update = app.updateWindow();
    EXPECT_EQ(update.windowTitle(), "Updates");
    QLabel& message = child<QLabel>(update, "message");
    LinkLabel& link = child<LinkLabel>(update, "siteLink");
    EXPECT_EQ(message.text(), "You can download the update from here:");
    EXPECT_EQ(link.text(), fake.addresses.site);
    // Both texts are whole on screen, the address under the message.
    for (QLabel* label : {&message, static_cast<QLabel*>(&link)})
        EXPECT_LE(label->x() + label->sizeHint().width(), update.width()) << label->text().toStdString();
    EXPECT_GE(link.y(), message.y() + message.fontMetrics().height());
    EXPECT_EQ(update.parentWidget(), nullptr);

    update.show();
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(&link, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(fake.urls.opened, QStringList({fake.addresses.archive, fake.addresses.archive}));
    EXPECT_TRUE(update.isVisible());
}

} // namespace
