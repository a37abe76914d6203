#include "support/RealIpHotkey.h"
#include "support/RunningProgram.h"
#include "support/Widgets.h"
#include "ui/AppController.h"
#include "ui/SettingsWindow.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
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
        // Connected after the hotkey's own poll, so a tick counts once the poll is done.
        QObject::connect(&child<QTimer>(app.ipHotkey(), "hotkeyTimer"), &QTimer::timeout, &target,
                         [this] { ++ticks; });
    }
    // Lets the hotkey poll twice more, then waits until whatever it typed meanwhile has reached the
    // field: a mark typed after it on the same X connection arrives after it. The mark goes again.
    void letTicksPass() {
        const int until = ticks + 2;
        ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= until; }, 10000)) << "the hotkey stopped polling";
        keyboard.type(QStringLiteral("~"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return target.text().endsWith(u'~'); }, 5000))
            << "typing did not arrive";
        target.backspace();
    }

    FakePlatform fake;
    RealIpHotkey real;
    LocalHttpServer& server = real.server;
    XInputKeyState& keys = real.keys;
    XTestKeyboard& keyboard = real.keyboard;
    Platform platform = mixedPlatform(fake, real.pieces());
    AppController app{platform};
    TargetField target;
    int ticks = 0;
};

TEST_F(IpHotkeyXTest, AShortTapOfF2TypesTheAddressOnceAndTheFocusedProgramStillGetsF2) {
    server.reply("203.0.113.7\n");
    child<QCheckBox>(app.settingsWindow(), "ipHotkeyBox").setChecked(true);
    tapF2();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !target.text().isEmpty(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(letTicksPass());
    EXPECT_EQ(target.text(), "203.0.113.7");
    EXPECT_EQ(server.requests(), 1) << "the program's own typing must not count as a press";
    EXPECT_EQ(target.f2Presses, 1);
}

TEST_F(IpHotkeyXTest, WithTheSettingOffF2AsksNothing) {
    server.reply("203.0.113.7\n");
    tapF2();
    ASSERT_TRUE(QTest::qWaitFor([&] { return target.f2Presses == 1; }, 5000));
    ASSERT_NO_FATAL_FAILURE(letTicksPass());
    EXPECT_EQ(server.requests(), 0);
    EXPECT_EQ(target.text(), "");
    EXPECT_EQ(target.f2Presses, 1);
}

TEST_F(IpHotkeyXTest, AReplyThatIsNoAddressTypesNothing) {
    server.reply("<html><body>Service Unavailable</body></html>\n", 503);
    child<QCheckBox>(app.settingsWindow(), "ipHotkeyBox").setChecked(true);
    tapF2();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests() == 1; }, 5000));
    ASSERT_NO_FATAL_FAILURE(letTicksPass());
    EXPECT_EQ(target.text(), "");
}

TEST_F(IpHotkeyXTest, TypingUsesTheShiftedLevelWhereTheLayoutNeedsIt) {
    keyboard.type(QStringLiteral("Hello: 2001:DB8::1 (x)!"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return target.text().size() >= 23; }, 3000));
    EXPECT_EQ(target.text(), "Hello: 2001:DB8::1 (x)!");
    EXPECT_FALSE(keys.f2Pressed());
}

} // namespace
