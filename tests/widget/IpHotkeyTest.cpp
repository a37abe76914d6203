#include "ui/IpHotkey.h"

#include "core/settings/Settings.h"
#include "fakes/FakePlatform.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

class IpHotkeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.settings().setHotKeyIp(true);
        fake.keys.f2 = true;
    }
    void serve(const std::string& body) { fake.http.bodies[ipService] = body; }

    FakePlatform fake;
    Application app{fake.platform};
    const std::string ipService = fake.addresses.ipService.toStdString();
};

TEST_F(IpHotkeyTest, F2TypesTheServedAddressAsIs) {
    const struct {
        std::string reply;
        QString typed;
    } cases[] = {
        {"1.2.3.4\n", QStringLiteral("1.2.3.4")},
        {"203.0.113.7", QStringLiteral("203.0.113.7")},
        {"   198.51.100.20\n", QStringLiteral("198.51.100.20")},
        {"2001:db8::1\n", QStringLiteral("2001:db8::1")},
        {"1.2.\n3.4", QStringLiteral("1.2.3.4")},
        {std::string("1.2.3.4\0junk", 12), QStringLiteral("1.2.3.4")},
    };
    for (const auto& c : cases) {
        serve(c.reply);
        fake.keyboard.typed.clear();
        pollIpHotkey(app);
        EXPECT_EQ(fake.keyboard.typed, QStringList{c.typed}) << c.reply;
    }
    EXPECT_EQ(fake.http.opened, std::vector<std::string>(std::size(cases), ipService));
}

TEST_F(IpHotkeyTest, AReplyThatIsNotExactlyAnAddressTypesNothing) {
    const std::string replies[] = {
        "<html><body>502 Bad Gateway</body></html>",
        "1.2.3.4 \n",  // a space after it would be typed too
        "1.2.3.4\r\n", // a carriage return would press Enter in a chat
        "1.2.3.4; rm -rf ~",
        "999.1.1.1",
        "",
        std::string(1000, '1'),
    };
    for (const std::string& reply : replies) {
        serve(reply);
        pollIpHotkey(app);
    }
    EXPECT_TRUE(fake.keyboard.typed.isEmpty()) << fake.keyboard.typed.join('|').toStdString();
    EXPECT_EQ(fake.http.opened.size(), std::size(replies));
}

TEST_F(IpHotkeyTest, NoNetworkTypesAndShowsNothing) {
    pollIpHotkey(app);
    EXPECT_EQ(fake.http.opened.size(), 1u);
    EXPECT_TRUE(fake.keyboard.typed.isEmpty());
    EXPECT_TRUE(fake.boxes.shown.empty());
}

TEST_F(IpHotkeyTest, NothingIsAskedWithTheSettingOffOrF2Up) {
    serve("1.2.3.4");
    fake.keys.f2 = false;
    pollIpHotkey(app);
    EXPECT_EQ(fake.keys.queries, 1);

    fake.keys.f2 = true;
    app.settings().setHotKeyIp(false);
    pollIpHotkey(app);
    EXPECT_EQ(fake.keys.queries, 1) << "the key is not even looked at with the setting off";

    EXPECT_TRUE(fake.http.opened.empty());
    EXPECT_TRUE(fake.keyboard.typed.isEmpty());

    // Switching it on again takes effect at the next tick, without a restart.
    app.settings().setHotKeyIp(true);
    pollIpHotkey(app);
    EXPECT_EQ(fake.keyboard.typed, QStringList{"1.2.3.4"});
}

TEST_F(IpHotkeyTest, Timer1PollsOnceASecondFromTheStart) {
    QTimer& timer1 = app.mainWindow().hotkeyTimer();
    EXPECT_TRUE(timer1.isActive());
    EXPECT_EQ(timer1.interval(), 1000);
}

} // namespace
