#include "support/RealIpHotkey.h"
#include "support/RunningProgram.h"
#include "support/Widgets.h"
#include "ui/AppController.h"
#include "ui/SettingsWindow.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Another program's text field, as far as the hotkey knows: it only ever sees X key events.
class TargetField : public QLineEdit {
public:
    int f2Presses = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F2)
            ++f2Presses;
        QLineEdit::keyPressEvent(event);
    }
};

void tapF2() {
    RunningProgram::tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F2")});
}

class IpHotkeyXTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(keys.watching()) << "no XInput2 on this display";
        ASSERT_TRUE(keyboard.available()) << "no XTest on this display";
        target.setWindowTitle(QStringLiteral("hotkey target"));
        target.show();
        target.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&target));
        target.setFocus();
    }
    // Lets the hotkey's timer tick a few times.
    static void letTicksPass(int milliseconds = 2500) { QTest::qWait(milliseconds); }

    FakePlatform fake;
    RealIpHotkey real;
    LocalHttpServer& server = real.server;
    XInputKeyState& keys = real.keys;
    XTestKeyboard& keyboard = real.keyboard;
    Platform platform = mixedPlatform(fake, real.pieces());
    AppController app{platform};
    TargetField target;
};

TEST_F(IpHotkeyXTest, AShortTapOfF2TypesTheAddressOnceAndTheFocusedProgramStillGetsF2) {
    server.reply("203.0.113.7\n");
    child<QCheckBox>(app.settingsWindow(), "ipHotkeyBox").setChecked(true);
    tapF2();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !target.text().isEmpty(); }, 5000));
    letTicksPass();
    EXPECT_EQ(target.text(), "203.0.113.7");
    EXPECT_EQ(server.requests(), 1) << "the program's own typing must not count as a press";
    EXPECT_EQ(target.f2Presses, 1);
}

TEST_F(IpHotkeyXTest, WithTheSettingOffF2AsksNothing) {
    server.reply("203.0.113.7\n");
    tapF2();
    letTicksPass();
    EXPECT_EQ(server.requests(), 0);
    EXPECT_EQ(target.text(), "");
    EXPECT_EQ(target.f2Presses, 1);
}

TEST_F(IpHotkeyXTest, AReplyThatIsNoAddressTypesNothing) {
    server.reply("<html><body>Service Unavailable</body></html>\n", 503);
    child<QCheckBox>(app.settingsWindow(), "ipHotkeyBox").setChecked(true);
    tapF2();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests() == 1; }, 5000));
    letTicksPass(500);
    EXPECT_EQ(target.text(), "");
}

TEST_F(IpHotkeyXTest, TypingUsesTheShiftedLevelWhereTheLayoutNeedsIt) {
    keyboard.type(QStringLiteral("Hello: 2001:DB8::1 (x)!"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return target.text().size() >= 23; }, 3000));
    EXPECT_EQ(target.text(), "Hello: 2001:DB8::1 (x)!");
    EXPECT_FALSE(keys.f2Pressed());
}

} // namespace
