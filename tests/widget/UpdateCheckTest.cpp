#include "core/net/PublishedVersion.h"
#include "core/settings/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/Widgets.h"
#include "ui/AppController.h"
#include "ui/LinkLabel.h"
#include "ui/MainWindow.h"
#include "ui/UpdateWindow.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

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
        EXPECT_EQ(updateShown(), c.shown) << '"' << c.published << '"';
    }
}

TEST_F(UpdateCheckTest, NoNetworkShowsNothingAndStartupGoesOn) {
    fake.store.set("FirstRun", "ran ;p");
    fake.store.set("CheckForUpdates", "1");
    AppController app(fake.platform);
    ASSERT_TRUE(app.start());
    EXPECT_EQ(fake.http.requested, std::vector<std::string>{fake.addresses.versionFile.toStdString()});
    EXPECT_EQ(topLevel<UpdateWindow>(), nullptr);
    EXPECT_TRUE(app.mainWindow().isVisible());
    EXPECT_TRUE(fake.boxes.shown.empty());
}

TEST_F(UpdateCheckTest, StartupChecksOnlyWhenTheSettingIsOnAndNeverOnTheFirstRun) {
    publish(nextVersion());
    {
        AppController first(fake.platform);
        ASSERT_TRUE(first.start());
        EXPECT_TRUE(fake.http.requested.empty()) << "the first run seeds the setting but does not check";
    }
    {
        AppController second(fake.platform);
        ASSERT_TRUE(second.start());
        EXPECT_EQ(fake.http.requested.size(), 1u);
        EXPECT_TRUE(updateShown());
        second.settings().setCheckForUpdates(false);
    }
    fake.http.requested.clear();
    AppController third(fake.platform);
    ASSERT_TRUE(third.start());
    EXPECT_TRUE(fake.http.requested.empty());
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
