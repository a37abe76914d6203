#include "support/RunningProgram.h"
#include "support/XWindows.h"

#include <QDir>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <filesystem>
#include <gtest/gtest.h>

using namespace XWindows;

namespace {

class TrayIconXTest : public ::testing::Test {
protected:
    // Starts the program and finds its main window and its docked icon.
    void start() {
        process = &program.start();
        const QStringList windows = RunningProgram::windowsTitled("Oxbrindle", 15000);
        ASSERT_EQ(windows.size(), 1) << "no main window appeared";
        main = windows[0];
        icon = dockedTrayIcon(30000);
        ASSERT_FALSE(icon.isEmpty()) << "the icon did not dock in the tray; the windows are:\n"
                                     << RunningProgram::tool("xwininfo", {"-root", "-tree"}).toStdString();
    }

    // Right-clicks the icon and picks the item so many steps down the menu with the keyboard.
    void chooseFromMenu(int steps) {
        // A press soon after the last one makes a double click, which pops up no menu.
        QThread::msleep(600);
        click(icon, 3);
        ASSERT_FALSE(popupMenu(5000).isEmpty()) << "no menu popped up";
        QStringList presses;
        for (int i = 0; i < steps; ++i)
            presses << "Down";
        keys(presses << "Return");
    }

    RunningProgram program;
    QProcess* process = nullptr;
    QString main;
    QString icon;
};

TEST_F(TrayIconXTest, DoubleClickingTheDockedIconHidesAndShowsTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(start());
    // A single click does nothing. The menu of a right click, which is no double click with the
    // left one, shows that the program has handled the single click by the time it pops up: the
    // window would be unmapped first.
    click(icon, 1);
    click(icon, 3);
    ASSERT_FALSE(popupMenu(5000).isEmpty()) << "no menu popped up";
    EXPECT_TRUE(viewable(main)) << "a single click hid the window";
    keys({"Escape"});
    ASSERT_TRUE(waitUntil([&] { return popupMenu(0).isEmpty(); }));

    click(icon, 1, 2);
    EXPECT_TRUE(waitUntil([&] { return !viewable(main); })) << "a double click left the window shown";
    click(icon, 1, 2);
    EXPECT_TRUE(waitUntil([&] { return viewable(main); })) << "a double click did not bring the window back";

    // Minimising hides the window altogether, off the task bar, and the icon brings it back.
    RunningProgram::tool("xdotool", {"windowminimize", main});
    EXPECT_TRUE(waitUntil([&] { return !viewable(main) && !managed(main); })) << wmState(main).toStdString();
    click(icon, 1, 2);
    EXPECT_TRUE(waitUntil([&] { return viewable(main) && wmState(main) == "Normal"; }));
}

TEST_F(TrayIconXTest, TheMenuHoldsSettingsAboutAndExitAndExitEndsWithTheWindowHidden) {
    ASSERT_NO_FATAL_FAILURE(start());
    click(icon, 3);
    const QString menu = popupMenu(5000);
    ASSERT_FALSE(menu.isEmpty()) << "no menu popped up";
    // At the click on the icon's middle, which Qt moves up over the panel where there is no room below.
    const QRect at = geometry(menu);
    const QRect iconAt = geometry(icon);
    EXPECT_TRUE(at.adjusted(-4, -4, 4, 4).intersects(iconAt) && at.left() <= iconAt.center().x() &&
                iconAt.center().x() <= at.right())
        << "menu at " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << ", icon at "
        << iconAt.x() << "," << iconAt.y();
    QDir().mkpath(OXB_BUILD_DIR "/screenshots");
    RunningProgram::tool("import", {"-window", menu, OXB_BUILD_DIR "/screenshots/tray-menu.png"});
    keys({"Escape"});
    ASSERT_TRUE(waitUntil([&] { return popupMenu(0).isEmpty(); }));

    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(1));
    const QStringList settings = RunningProgram::windowsTitled("Settings", 5000);
    ASSERT_EQ(settings.size(), 1) << "the first item did not open the settings";
    closeWindow(settings[0]);
    ASSERT_TRUE(waitUntil([&] { return RunningProgram::windowsTitled("Settings", 0).isEmpty(); }));

    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(2));
    EXPECT_EQ(RunningProgram::windowsTitled("About:", 5000).size(), 1)
        << "the second item did not open About";

    // Past the third item the selection comes round to the first again: there is no fourth.
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(4));
    EXPECT_EQ(RunningProgram::windowsTitled("Settings", 5000).size(), 1);

    click(icon, 1, 2);
    ASSERT_TRUE(waitUntil([&] { return !viewable(main); }));
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(3));
    ASSERT_TRUE(process->waitForFinished(10000)) << "Exit did not end the program";
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0);
    EXPECT_TRUE(dockedTrayIcon(0).isEmpty()) << "the icon stayed in the tray";
}

// A second X server of its own whose window manager has a task bar but no notification area; its
// tray can be switched on later by starting the window manager anew with its usual configuration.
// scripts/x-desktop runs it, as it runs the display of scripts/with-x.
class TraylessDesktop {
public:
    TraylessDesktop() {
        const std::filesystem::path config =
            m_files.file("jwmrc", "<?xml version=\"1.0\"?>\n<JWM>\n"
                                  "    <Tray x=\"0\" y=\"-1\" height=\"25\"><TaskList/></Tray>\n"
                                  "    <Key mask=\"A\" key=\"F4\">close</Key>\n</JWM>\n");
        m_desktop.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_desktop.start(QStringLiteral(OXB_SOURCE_DIR "/scripts/x-desktop"),
                        {"--size", "1280x1024", "--wm-config", QString::fromStdString(config.string())});
        const QByteArray display = nextLine();
        if (!display.startsWith(':'))
            return;
        m_previous = qgetenv("DISPLAY");
        qputenv("DISPLAY", display);
        m_up = true;
    }
    ~TraylessDesktop() {
        // The end of its input stops the desktop and waits for its server to end.
        m_desktop.closeWriteChannel();
        m_desktop.waitForFinished(60000);
        if (m_up)
            qputenv("DISPLAY", m_previous);
    }
    TraylessDesktop(const TraylessDesktop&) = delete;
    TraylessDesktop& operator=(const TraylessDesktop&) = delete;

    bool up() const { return m_up; }

    // True once the new window manager's tray is up.
    bool startWindowManagerWithTray() {
        m_desktop.write("wm\n");
        return nextLine() == "ready";
    }

private:
    QByteArray nextLine() {
        while (!m_desktop.canReadLine() && m_desktop.waitForReadyRead(120000)) {
        }
        return m_desktop.readLine().trimmed();
    }

    TempDir m_files;
    QProcess m_desktop;
    QByteArray m_previous;
    bool m_up = false;
};

TEST(TraylessXTest, WithoutATrayMinimisingKeepsTheWindowReachableUntilATrayAppears) {
    TraylessDesktop desktop;
    ASSERT_TRUE(desktop.up()) << "could not start a second X server with jwm";
    RunningProgram program;
    program.start();
    const QStringList windows = RunningProgram::windowsTitled("Oxbrindle", 15000);
    ASSERT_EQ(windows.size(), 1);
    const QString& main = windows[0];

    RunningProgram::tool("xdotool", {"windowminimize", main});
    ASSERT_TRUE(waitUntil([&] { return wmState(main) == "Iconic"; }))
        << "the window manager did not minimise";
    // Once the program has seen the minimise and found no tray, the window stays on the task bar.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return program.log().contains("No notification area: the window stays on the taskbar"); },
        15000))
        << "the program did not handle the minimise";
    EXPECT_EQ(wmState(main), "Iconic");
    EXPECT_TRUE(managed(main));
    RunningProgram::tool("xdotool", {"windowactivate", "--sync", main});
    EXPECT_TRUE(waitUntil([&] { return viewable(main); })) << "the task bar could not bring the window back";

    // Once a tray turns up the minimised window goes to it, and its icon brings it back.
    RunningProgram::tool("xdotool", {"windowminimize", main});
    ASSERT_TRUE(waitUntil([&] { return wmState(main) == "Iconic"; }));
    ASSERT_TRUE(desktop.startWindowManagerWithTray()) << "the tray did not come up";
    const QString icon = dockedTrayIcon(30000);
    ASSERT_FALSE(icon.isEmpty()) << "the icon did not dock in the new tray";
    EXPECT_TRUE(waitUntil([&] { return !viewable(main) && !managed(main); })) << wmState(main).toStdString();
    click(icon, 1, 2);
    EXPECT_TRUE(waitUntil([&] { return viewable(main); }));
}

} // namespace
