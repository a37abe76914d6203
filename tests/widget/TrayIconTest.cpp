#include "fakes/FakePlatform.h"
#include "qt/QtTrayIcon.h"
#include "ui/AboutWindow.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/SettingsWindow.h"
#include "ui/SysTrayIcon.h"
#include "ui/TrayMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

class TrayIconTest : public ::testing::Test {
protected:
    void start() {
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Right-clicks the icon and runs whileOpen on the menu it pops up; returns once the menu has closed.
    // Fails when no menu opened.
    void withMenu(const std::function<void(QMenu&)>& whileOpen) {
        bool opened = false;
        QTimer open; // dies with this call, so it cannot fire into a later test
        open.setSingleShot(true);
        QObject::connect(&open, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            opened = true;
            whileOpen(*menu);
            if (menu->isVisible())
                menu->close();
        });
        open.start(0);
        fake.tray.activate(QSystemTrayIcon::Context);
        EXPECT_TRUE(opened) << "no menu popped up";
    }

    static void choose(QMenu& menu, const QString& caption) {
        for (QAction* action : menu.actions())
            if (action->text() == caption) {
                QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
                return;
            }
        ADD_FAILURE() << "no item " << caption.toStdString();
    }

    void doubleClick() { fake.tray.activate(QSystemTrayIcon::DoubleClick); }
    // As the window manager does when the player minimises; showMinimized() would show the window again.
    // The window reacts once the state change has settled, so let it.
    void minimise() {
        form.setWindowState(form.windowState() | Qt::WindowMinimized);
        QCoreApplication::processEvents();
    }

    FakePlatform fake;
    Application app{fake.platform};
    MainWindow& form = app.mainWindow();
};

TEST_F(TrayIconTest, StartupAddsOneIconWhoseRecordNamesTheMainWindowAndTip) {
    start();
    ASSERT_EQ(fake.tray.calls.size(), 1u);
    EXPECT_EQ(fake.tray.calls[0].message, NotifyIconMessage::Add);
    const TrayIconData& record = fake.tray.calls[0].data;
    EXPECT_EQ(record.size, 88u);
    EXPECT_EQ(record.window, static_cast<std::uint32_t>(form.winId()));
    EXPECT_EQ(record.id, 1u);
    EXPECT_EQ(record.flags, 7u);
    EXPECT_EQ(record.callbackMessage, 512u);
    ASSERT_EQ(record.icon, 1u);
    EXPECT_FALSE(fake.tray.icons[0].isNull());
    EXPECT_EQ(fake.tray.icons[0].cacheKey(), form.windowIcon().cacheKey());
    EXPECT_EQ(std::string(record.tip, sizeof record.tip),
              std::string("Oxbrindle") + '\0' + std::string(54, ' '));
}

TEST_F(TrayIconTest, ASecondCopyAddsNoIcon) {
    fake.instance.otherCopy = true;
    EXPECT_FALSE(app.start());
    EXPECT_TRUE(fake.tray.calls.empty());
}

TEST_F(TrayIconTest, DoubleClickHidesAndShowsInTheNormalStateAlsoAfterAMinimise) {
    start();
    doubleClick();
    EXPECT_FALSE(form.isVisible());
    doubleClick();
    EXPECT_TRUE(form.isVisible());

    minimise();
    EXPECT_FALSE(form.isVisible()) << "minimising hides the window when there is a tray";
    doubleClick();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowState(), Qt::WindowNoState);
    EXPECT_FALSE(form.TrayBusy());
}

TEST_F(TrayIconTest, SingleClicksMiddleClicksAndMovementDoNothing) {
    start();
    const struct {
        QSystemTrayIcon::ActivationReason reason;
        int message;
    } cases[] = {{QSystemTrayIcon::Trigger, 513},
                 {QSystemTrayIcon::MiddleClick, 519},
                 {QSystemTrayIcon::Unknown, 512}};
    for (bool shown : {true, false}) {
        form.setVisible(shown);
        for (const auto& c : cases) {
            fake.tray.activate(c.reason);
            EXPECT_EQ(form.TrayMessage(), c.message);
            EXPECT_EQ(form.isVisible(), shown) << c.message;
        }
    }
    EXPECT_FALSE(app.hasTrayMenu());
}

TEST_F(TrayIconTest, RightClickPopsUpSettingsAboutExitAndEachItemRunsItsHandler) {
    start();
    withMenu([](QMenu& menu) {
        QStringList captions;
        for (QAction* action : menu.actions())
            captions << action->text();
        EXPECT_EQ(captions, QStringList({"Settings", "About", "Exit"}));
        menu.close();
    });
    EXPECT_FALSE(app.hasSettingsWindow() && app.settingsWindow().isVisible());

    withMenu([this](QMenu& menu) { choose(menu, "Settings"); });
    EXPECT_TRUE(app.settingsWindow().isVisible());

    withMenu([this](QMenu& menu) { choose(menu, "About"); });
    ASSERT_TRUE(app.hasAboutWindow());
    EXPECT_TRUE(app.aboutWindow().isVisible());
    AboutWindow* about = &app.aboutWindow();
    withMenu([this](QMenu& menu) { choose(menu, "About"); });
    EXPECT_EQ(&app.aboutWindow(), about) << "a second About makes a second window";

    EXPECT_FALSE(fake.programEnd.code);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(TrayIconTest, IconMessagesWhileTheMenuIsOpenAreDropped) {
    start();
    withMenu([this](QMenu& menu) {
        EXPECT_TRUE(form.TrayBusy());
        doubleClick();
        fake.tray.activate(QSystemTrayIcon::Context);
        EXPECT_TRUE(form.isVisible()) << "a double click got through";
        EXPECT_EQ(QApplication::activePopupWidget(), &menu) << "a second menu opened";
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    EXPECT_FALSE(form.TrayBusy());
    // Nothing was queued for later, and the icon answers again.
    QTest::qWait(50);
    EXPECT_TRUE(form.isVisible());
    doubleClick();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(TrayIconTest, ExitDeletesTheIconAndEndsTheProgramAlsoWithTheMainWindowHidden) {
    start();
    doubleClick();
    ASSERT_FALSE(form.isVisible());
    withMenu([this](QMenu& menu) { choose(menu, "Exit"); });
    EXPECT_EQ(fake.programEnd.code, 0);
    ASSERT_EQ(fake.tray.calls.size(), 2u);
    EXPECT_EQ(fake.tray.calls[1].message, NotifyIconMessage::Delete);
    EXPECT_EQ(std::memcmp(&fake.tray.calls[1].data, &fake.tray.calls[0].data, sizeof(TrayIconData)), 0)
        << "delete is given another record than add";
}

TEST_F(TrayIconTest, ClosingTheMainWindowWithAboutOpenDeletesTheIconAndEnds) {
    start();
    form.aboutButton().click();
    ASSERT_TRUE(app.hasAboutWindow() && app.aboutWindow().isVisible());
    form.close();
    EXPECT_EQ(fake.programEnd.code, 0);
    ASSERT_EQ(fake.tray.calls.size(), 2u);
    EXPECT_EQ(fake.tray.calls[1].message, NotifyIconMessage::Delete);
}

// Some desktops have no notification area: a hidden window could then never come back.
TEST_F(TrayIconTest, WithoutATrayHostMinimisingKeepsTheWindowOnTheTaskbarUntilAHostAppears) {
    fake.tray.host = false;
    start();
    minimise();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isMinimized());

    fake.tray.hostAppears();
    EXPECT_FALSE(form.isVisible());
    doubleClick();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowState(), Qt::WindowNoState);
}

TEST_F(TrayIconTest, HideToTrayHidesOnlyWhereATrayCanBringTheWindowBack) {
    start();
    form.hideToTray();
    EXPECT_FALSE(form.isVisible());
    doubleClick();

    fake.tray.host = false;
    form.hideToTray();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isMinimized());
    EXPECT_TRUE(fake.tray.waitingForHost());
    fake.tray.hostAppears();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(TrayIconTest, AWindowRestoredBeforeTheHostAppearsStaysShown) {
    fake.tray.host = false;
    start();
    minimise();
    form.showNormal();
    fake.tray.hostAppears();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isMinimized());
}

TEST(QtTrayIconTest, ShowsTheRecordsTipAndTurnsActivationsIntoMouseMessages) {
    QtTrayIcon tray([] { return false; }); // a tray that reports double clicks, as XEmbed trays do
    std::vector<std::pair<std::uint32_t, int>> received;
    SysTrayIcon sysTray(tray);
    QPixmap picture(32, 32);
    picture.fill(Qt::cyan);
    sysTray.add(77, tray.iconHandle(QIcon(picture)),
                [&](std::uint32_t message, int x) { received.emplace_back(message, x); });

    const QList<QSystemTrayIcon*> icons = tray.findChildren<QSystemTrayIcon*>();
    ASSERT_EQ(icons.size(), 1);
    QSystemTrayIcon& icon = *icons[0];
    EXPECT_EQ(icon.toolTip(), "Oxbrindle");
    EXPECT_FALSE(icon.icon().isNull());
    EXPECT_TRUE(icon.isVisible());
    EXPECT_FALSE(tray.notifyIcon(NotifyIconMessage::Add, sysTray.record())) << "the same icon added twice";

    const std::pair<QSystemTrayIcon::ActivationReason, int> cases[] = {{QSystemTrayIcon::DoubleClick, 515},
                                                                       {QSystemTrayIcon::Context, 516},
                                                                       {QSystemTrayIcon::Trigger, 513},
                                                                       {QSystemTrayIcon::MiddleClick, 519},
                                                                       {QSystemTrayIcon::Unknown, 512}};
    for (const auto& [reason, message] : cases) {
        received.clear();
        Q_EMIT icon.activated(reason);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0], std::make_pair(std::uint32_t{512}, message));
    }

    sysTray.remove();
    EXPECT_TRUE(tray.findChildren<QSystemTrayIcon*>().isEmpty());
    EXPECT_FALSE(tray.notifyIcon(NotifyIconMessage::Delete, sysTray.record())) << "deleted twice";
}

TEST(QtTrayIconTest, WhereTheHostReportsSingleClicksOnlyAClickStandsForTheDoubleClick) {
    int asked = 0;
    QtTrayIcon tray([&] { return ++asked, true; });
    std::vector<int> received;
    SysTrayIcon sysTray(tray);
    sysTray.add(77, tray.iconHandle(QIcon()), [&](std::uint32_t, int x) { received.push_back(x); });
    QSystemTrayIcon& icon = *tray.findChildren<QSystemTrayIcon*>().at(0);

    for (const auto reason : {QSystemTrayIcon::Context, QSystemTrayIcon::Trigger, QSystemTrayIcon::Trigger,
                              QSystemTrayIcon::DoubleClick, QSystemTrayIcon::MiddleClick})
        Q_EMIT icon.activated(reason);
    EXPECT_EQ(received, (std::vector<int>{516, 515, 515, 515, 519}));
    EXPECT_EQ(asked, 1);
}

} // namespace
