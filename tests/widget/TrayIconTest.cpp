#include "fakes/FakePlatform.h"
#include "qt/QtTrayIcon.h"
#include "support/AfterStart.h"
#include "support/MixedPlatform.h"
#include "support/TheMainWindow.h"
#include "support/Widgets.h"
#include "ui/AboutWindow.h"
#include "ui/AppController.h"
#include "ui/MainWindow.h"
#include "ui/SettingsWindow.h"
#include "ui/TrayController.h"
#include "ui/TrayMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using Reason = TrayIcon::ActivationReason;

class TrayIconTest : public ::testing::Test {
protected:
    void start() {
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_TRUE(waitForTheRestOfTheStart(fake.tray));
    }

    // The menu the icon carries, which the notification area shows at a right click.
    QMenu& iconMenu() {
        EXPECT_FALSE(fake.tray.calls.empty());
        return *fake.tray.calls.at(0).menu;
    }

    static QStringList captions(const QMenu& menu) {
        QStringList texts;
        for (const QAction* action : menu.actions())
            texts << action->text();
        return texts;
    }

    // Picks an item as the notification area does: a StatusNotifier host's "clicked" over DBusMenu
    // and a click in the menu Qt pops up both trigger the item's action.
    void choose(const QString& caption) {
        for (QAction* action : iconMenu().actions())
            if (action->text() == caption) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no item " << caption.toStdString();
    }

    void doubleClick() { fake.tray.activate(Reason::DoubleClick); }
    // As the window manager does when the player minimises; showMinimized() would show the window again.
    // The window reacts once the state change has settled, so let it.
    void minimise() {
        form.setWindowState(form.windowState() | Qt::WindowMinimized);
        QCoreApplication::processEvents();
    }

    FakePlatform fake;
    AppController app{fake.platform};
    MainWindow& form = theMainWindow();
};

TEST_F(TrayIconTest, StartupShowsOneIconWithTheMainWindowsPictureAndTip) {
    start();
    ASSERT_EQ(fake.tray.calls.size(), 1u);
    const FakeTrayIcon::Call& shown = fake.tray.calls[0];
    EXPECT_EQ(shown.kind, FakeTrayIcon::Call::Show);
    EXPECT_FALSE(shown.icon.isNull());
    EXPECT_EQ(shown.icon.cacheKey(), form.windowIcon().cacheKey());
    EXPECT_EQ(shown.toolTip, "Oxbrindle");
    ASSERT_NE(shown.menu, nullptr);
    EXPECT_EQ(shown.menu->objectName(), "menu");
    EXPECT_EQ(captions(*shown.menu), QStringList({"Settings", "About", "Exit"}));
    EXPECT_FALSE(shown.menu->isVisible());
}

TEST_F(TrayIconTest, ASecondCopyShowsNoIcon) {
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
}

// The notification area shows the menu at a right click by itself; the program pops up nothing.
TEST_F(TrayIconTest, WhereTheHostReportsDoubleClicksSingleMiddleAndRightClicksDoNothing) {
    start();
    for (bool shown : {true, false}) {
        form.setVisible(shown);
        for (const Reason reason : {Reason::Trigger, Reason::MiddleClick, Reason::Context}) {
            fake.tray.activate(reason);
            EXPECT_EQ(form.isVisible(), shown) << static_cast<int>(reason);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << static_cast<int>(reason);
        }
    }
    EXPECT_FALSE(iconMenu().isVisible());
}

// StatusNotifier hosts never report a double click: there the single click toggles the window.
TEST_F(TrayIconTest, WhereTheHostReportsClicksOnlyASingleClickHidesAndShows) {
    fake.tray.clicksOnly = true;
    start();
    doubleClick();
    doubleClick();
    EXPECT_EQ(fake.tray.clicksOnlyAsked, 0) << "the host is asked before anything needs the answer";

    fake.tray.activate(Reason::Trigger);
    EXPECT_FALSE(form.isVisible());
    fake.tray.activate(Reason::Trigger);
    EXPECT_TRUE(form.isVisible());
    minimise();
    ASSERT_FALSE(form.isVisible());
    fake.tray.activate(Reason::Trigger);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowState(), Qt::WindowNoState);

    fake.tray.activate(Reason::MiddleClick);
    fake.tray.activate(Reason::Context);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(TrayIconTest, EachMenuItemRunsItsHandler) {
    start();
    const SettingsWindow* settings = topLevel<SettingsWindow>();
    EXPECT_FALSE(settings != nullptr && settings->isVisible());

    choose("Settings");
    EXPECT_TRUE(app.settingsWindow().isVisible());

    choose("About");
    ASSERT_NE(topLevel<AboutWindow>(), nullptr);
    EXPECT_TRUE(app.aboutWindow().isVisible());
    AboutWindow* about = &app.aboutWindow();
    choose("About");
    EXPECT_EQ(&app.aboutWindow(), about) << "a second About makes a second window";

    EXPECT_FALSE(app.exitCode());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(TrayIconTest, ExitRemovesTheIconAndEndsTheProgramAlsoWithTheMainWindowHidden) {
    start();
    doubleClick();
    ASSERT_FALSE(form.isVisible());
    choose("Exit");
    EXPECT_EQ(app.exitCode(), 0);
    ASSERT_EQ(fake.tray.calls.size(), 2u);
    EXPECT_EQ(fake.tray.calls[1].kind, FakeTrayIcon::Call::Remove);
}

TEST_F(TrayIconTest, ClosingTheMainWindowWithAboutOpenRemovesTheIconAndEnds) {
    start();
    child<QPushButton>(form, "aboutButton").click();
    const AboutWindow* about = topLevel<AboutWindow>();
    ASSERT_TRUE(about != nullptr && about->isVisible());
    form.close();
    EXPECT_EQ(app.exitCode(), 0);
    ASSERT_EQ(fake.tray.calls.size(), 2u);
    EXPECT_EQ(fake.tray.calls[1].kind, FakeTrayIcon::Call::Remove);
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
    Q_EMIT form.handingOverToGame();
    EXPECT_FALSE(form.isVisible());
    doubleClick();

    fake.tray.host = false;
    Q_EMIT form.handingOverToGame();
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

TEST(QtTrayIconTest, ShowsTheIconTipAndMenuAndPassesActivationsOnAsReasons) {
    QMenu menu; // outlives the icon
    QtTrayIcon tray([] { return false; });
    std::vector<Reason> received;
    tray.onActivated([&](Reason reason) { received.push_back(reason); });
    QPixmap picture(32, 32);
    picture.fill(Qt::cyan);
    tray.show(QIcon(picture), "Oxbrindle", menu);

    const QList<QSystemTrayIcon*> icons = tray.findChildren<QSystemTrayIcon*>();
    ASSERT_EQ(icons.size(), 1);
    QSystemTrayIcon& icon = *icons[0];
    EXPECT_EQ(icon.toolTip(), "Oxbrindle");
    EXPECT_FALSE(icon.icon().isNull());
    EXPECT_TRUE(icon.isVisible());
    EXPECT_EQ(icon.contextMenu(), &menu);
    tray.show(QIcon(picture), "changed", menu);
    ASSERT_EQ(tray.findChildren<QSystemTrayIcon*>().size(), 1) << "showing again made a second icon";
    EXPECT_EQ(icon.toolTip(), "changed");

    const std::pair<QSystemTrayIcon::ActivationReason, std::optional<Reason>> cases[] = {
        {QSystemTrayIcon::DoubleClick, Reason::DoubleClick},
        {QSystemTrayIcon::Context, Reason::Context},
        {QSystemTrayIcon::Trigger, Reason::Trigger},
        {QSystemTrayIcon::MiddleClick, Reason::MiddleClick},
        {QSystemTrayIcon::Unknown, std::nullopt}};
    for (const auto& [qtReason, reason] : cases) {
        received.clear();
        Q_EMIT icon.activated(qtReason);
        EXPECT_EQ(received, reason ? std::vector<Reason>{*reason} : std::vector<Reason>{}) << qtReason;
    }

    tray.remove();
    EXPECT_TRUE(tray.findChildren<QSystemTrayIcon*>().isEmpty());
    tray.remove();

    // Up again after a removal, it still reports and carries the menu.
    tray.show(QIcon(picture), "Oxbrindle", menu);
    ASSERT_EQ(tray.findChildren<QSystemTrayIcon*>().size(), 1);
    EXPECT_EQ(tray.findChildren<QSystemTrayIcon*>().at(0)->contextMenu(), &menu);
    received.clear();
    Q_EMIT tray.findChildren<QSystemTrayIcon*>().at(0)->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(received, std::vector<Reason>{Reason::DoubleClick});
}

// Asking may block on the session bus for up to a second.
TEST(QtTrayIconTest, AsksWhetherTheHostReportsClicksOnlyOnceAndOnlyWhenNeeded) {
    for (const bool clicksOnly : {true, false}) {
        int asked = 0;
        QMenu menu;
        QtTrayIcon tray([&] { return ++asked, clicksOnly; });
        tray.show(QIcon(), "Oxbrindle", menu);
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(tray.hostReportsClicksOnly(), clicksOnly);
        EXPECT_EQ(tray.hostReportsClicksOnly(), clicksOnly);
        EXPECT_EQ(asked, 1);
    }
}

// The program on the real icon, where the host is one that reports single clicks only.
TEST(QtTrayIconTest, OnAClicksOnlyHostTheProgramTogglesItsWindowOnASingleClick) {
    FakePlatform fake;
    QtTrayIcon tray([] { return true; });
    Platform platform = mixedPlatform(fake, RealPieces{.tray = &tray});
    AppController app{platform};
    ASSERT_TRUE(app.start());
    MainWindow& form = theMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tray.findChildren<QSystemTrayIcon*>().isEmpty(); }));
    QSystemTrayIcon& icon = *tray.findChildren<QSystemTrayIcon*>().at(0);

    Q_EMIT icon.activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(form.isVisible());
    Q_EMIT icon.activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(form.isVisible());
}

} // namespace
