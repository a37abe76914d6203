#include "core/net/IpHotkey.h"
#include "fakes/FakePlatform.h"
#include "support/Widgets.h"
#include "ui/AppController.h"
#include "ui/SettingsWindow.h"

#include <QCheckBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The program's hotkey: on from the start, switched by the setting, also through the settings window's box.
TEST(IpHotkeySettingTest, PollsFromTheStartWhileTheSettingIsOn) {
    FakePlatform fake;
    fake.http.bodies[fake.addresses.ipService.toStdString()] = "1.2.3.4";
    fake.keys.f2 = true;
    AppController app(fake.platform);
    auto& timer = child<QTimer>(app.ipHotkey(), "hotkeyTimer");
    EXPECT_TRUE(timer.isActive());
    const auto tick = [&] { ASSERT_TRUE(QMetaObject::invokeMethod(&timer, "timeout")); };

    tick();
    EXPECT_EQ(fake.keys.queries, 0) << "the setting starts off";
    // The stored setting alone switches it: no settings window needs to exist.
    fake.settingsStorage.set("FirstRun", "ran ;p");
    fake.settingsStorage.set("HotKeyIp", "1");
    ASSERT_TRUE(app.start());
    tick();
    EXPECT_EQ(topLevel<SettingsWindow>(), nullptr);
    EXPECT_EQ(fake.keyboard.typed, QStringList{"1.2.3.4"});
    EXPECT_EQ(fake.http.requested, std::vector<std::string>{fake.addresses.ipService.toStdString()});

    child<QCheckBox>(app.settingsWindow(), "ipHotkeyBox").setChecked(false);
    tick();
    EXPECT_EQ(fake.keys.queries, 1);
    child<QCheckBox>(app.settingsWindow(), "ipHotkeyBox").setChecked(true);
    tick();
    EXPECT_EQ(fake.keys.queries, 2);
    EXPECT_EQ(fake.keyboard.typed.size(), 2);
}

} // namespace
