#include "core/net/IpHotkey.h"

#include "fakes/FakeHttpClient.h"
#include "fakes/FakeKeyState.h"
#include "fakes/FakeKeyboard.h"
#include "fakes/RecordedFailures.h"
#include "support/CapturedMessages.h"
#include "support/QtPrinters.h"
#include "support/Widgets.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

class IpHotkeyTest : public ::testing::Test {
protected:
    void SetUp() override { keys.f2 = true; }
    void serve(const std::string& body) { http.bodies[ipService] = body; }

    FakeKeyState keys;
    FakeHttpClient http;
    FakeKeyboard keyboard;
    RecordedFailures failures;
    const std::string ipService = "http://ip.test/";
    bool enabled = true;
    IpHotkey hotkey{keys,    http, keyboard, QString::fromStdString(ipService), [this] { return enabled; },
                    failures};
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
        {"1.2.3.4\r\n", QStringLiteral("1.2.3.4")},
        {"\t1.2.3.4 \r\n", QStringLiteral("1.2.3.4")},
    };
    for (const auto& c : cases) {
        serve(c.reply);
        keyboard.typed.clear();
        hotkey.poll();
        EXPECT_EQ(keyboard.typed, QStringList{c.typed}) << c.reply;
    }
    EXPECT_EQ(http.requested, std::vector<std::string>(std::size(cases), ipService));
}

TEST_F(IpHotkeyTest, AReplyThatIsNotExactlyAnAddressTypesNothing) {
    const std::string replies[] = {
        "<html><body>502 Bad Gateway</body></html>",
        "1.2.3.4\r\n\r\n5.6.7.8", // two addresses
        "1.2.3.4\xa0",            // a byte that is white space only outside ASCII
        "1.2.3.4; rm -rf ~",
        "999.1.1.1",
        "",
        std::string(1000, '1'),
    };
    for (const std::string& reply : replies) {
        serve(reply);
        hotkey.poll();
    }
    EXPECT_TRUE(keyboard.typed.isEmpty()) << keyboard.typed.join('|').toStdString();
    EXPECT_EQ(http.requested.size(), std::size(replies));
}

TEST_F(IpHotkeyTest, NoNetworkTypesAndReportsNothing) {
    hotkey.poll();
    EXPECT_EQ(http.requested.size(), 1u);
    EXPECT_TRUE(keyboard.typed.isEmpty());
    EXPECT_TRUE(failures.reported.empty());
}

TEST_F(IpHotkeyTest, AFailedPressLeavesATraceButNoAddressEverReachesTheLog) {
    const CapturedMessages log;
    serve("203.0.113.7\n");
    hotkey.poll();
    serve("<html>198.51.100.9 is yours</html>");
    hotkey.poll();
    http.bodies.clear();
    hotkey.poll();

    EXPECT_EQ(keyboard.typed, QStringList{"203.0.113.7"});
    EXPECT_EQ(log.texts("oxbrindle.net", QtWarningMsg).size(), 2);
    EXPECT_FALSE(log.anyHolds("203.0.113.7"));
    EXPECT_FALSE(log.anyHolds("198.51.100.9"));
}

TEST_F(IpHotkeyTest, NothingIsAskedWhileSwitchedOffOrWithF2Up) {
    serve("1.2.3.4");
    keys.f2 = false;
    hotkey.poll();
    EXPECT_EQ(keys.queries, 1);

    keys.f2 = true;
    enabled = false;
    hotkey.poll();
    EXPECT_EQ(keys.queries, 1) << "the key is not even looked at while switched off";

    EXPECT_TRUE(http.requested.empty());
    EXPECT_TRUE(keyboard.typed.isEmpty());

    // Switching it on again takes effect at the next tick, without a restart.
    enabled = true;
    hotkey.poll();
    EXPECT_EQ(keyboard.typed, QStringList{"1.2.3.4"});
}

TEST_F(IpHotkeyTest, PollsOnItsOwnTimerOnceStarted) {
    serve("1.2.3.4");
    auto& timer = child<QTimer>(hotkey, "hotkeyTimer");
    EXPECT_FALSE(timer.isActive());
    hotkey.start();
    EXPECT_TRUE(timer.isActive());

    ASSERT_TRUE(QMetaObject::invokeMethod(&timer, "timeout"));
    EXPECT_EQ(keyboard.typed, QStringList{"1.2.3.4"});
}

TEST_F(IpHotkeyTest, AFailureOnATickIsReportedNotThrownIntoTheEventLoop) {
    class BrokenKeyboard : public Keyboard {
    public:
        void type(const QString&) override { throw std::runtime_error("the display went away"); }
    } broken;
    serve("1.2.3.4");
    IpHotkey failing(
        keys, http, broken, QString::fromStdString(ipService), [] { return true; }, failures);

    ASSERT_TRUE(QMetaObject::invokeMethod(&child<QTimer>(failing, "hotkeyTimer"), "timeout"));

    EXPECT_EQ(failures.reported, std::vector<std::string>{"the display went away"});
}

} // namespace
