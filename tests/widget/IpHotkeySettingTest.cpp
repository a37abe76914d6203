#include "core/net/IpHotkey.h"
#include "fakes/FakePlatform.h"
#include "ui/Application.h"
#include "ui/SettingsWindow.h"

#include <QCheckBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The program's hotkey: on from the start, switched by the settings window's box.
TEST(IpHotkeySettingTest, PollsOnceASecondFromTheStartWhileTheBoxIsTicked) {
    FakePlatform fake;
    fake.http.bodies[fake.addresses.ipService.toStdString()] = "1.2.3.4";
    fake.keys.f2 = true;
    Application app(fake.platform);
    QTimer& timer = app.ipHotkey().timer();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 1000);
    const auto tick = [&] { ASSERT_TRUE(QMetaObject::invokeMethod(&timer, "timeout")); };

    tick();
    EXPECT_EQ(fake.keys.queries, 0) << "the box starts unticked";
    app.settingsWindow().hotKeyIpBox().setChecked(true);
    tick();
    EXPECT_EQ(fake.keyboard.typed, QStringList{"1.2.3.4"});
    EXPECT_EQ(fake.http.opened, std::vector<std::string>{fake.addresses.ipService.toStdString()});

    app.settingsWindow().hotKeyIpBox().setChecked(false);
    tick();
    EXPECT_EQ(fake.keys.queries, 1);
    EXPECT_EQ(fake.keyboard.typed.size(), 1);
}

} // namespace
