#include "support/QtPrinters.h"
#include "support/RunningProgram.h"
#include "support/XWindows.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

using namespace XWindows;

namespace {

const QString Screenshots = QStringLiteral(OXB_BUILD_DIR "/screenshots");

// Heights of the lines of text drawn in a band of the window: runs of pixel rows with cyan in them.
// A run of a row or two is an underscore or a descender standing apart, not a line.
QList<int> textLines(const QImage& shot, int top, int bottom) {
    QList<int> lines;
    int run = 0;
    for (int y = top; y <= bottom; ++y) {
        bool cyan = false;
        for (int x = 0; y < bottom && y < shot.height() && x < shot.width() && !cyan; ++x) {
            const QColor c = shot.pixelColor(x, y);
            cyan = c.red() < 100 && c.green() > 150 && c.blue() > 150;
        }
        if (cyan) {
            ++run;
        } else {
            if (run > 2)
                lines << run;
            run = 0;
        }
    }
    return lines;
}

QImage screenshot(const QString& window, const QString& name) {
    QDir().mkpath(Screenshots);
    const QString file = Screenshots + "/" + name;
    RunningProgram::tool("import", {"-window", window, file});
    return QImage(file);
}

TEST(AboutWindowXTest, OpensOnceAndReopensWithTheSameSixLinesAndEndsWithTheMainWindow) {
    RunningProgram program;
    QProcess& process = program.start();
    const QStringList windows = RunningProgram::windowsTitled("Oxbrindle", 15000);
    ASSERT_EQ(windows.size(), 1) << "no main window appeared";
    const QString& main = windows[0];
    const QString icon = dockedTrayIcon(30000);
    ASSERT_FALSE(icon.isEmpty());

    // The "?" button sits at the main window's top right corner.
    const QPoint questionMark(464, 12);
    clickAt(main, questionMark);
    QStringList about = RunningProgram::windowsTitled("About:", 5000);
    ASSERT_EQ(about.size(), 1);
    const QString first = about[0];

    EXPECT_EQ(size(first), QSize(404, 451));
    const QImage shot = screenshot(first, "about-window.png");
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(textLines(shot, 280, 304).size(), 1) << "the celebration line";
    const QList<int> thanks = textLines(shot, 304, 489);
    fprintf(stderr, "HEIGHTS %s\n", testing::PrintToString(thanks).c_str());
    EXPECT_EQ(thanks.size(), 6) << "the heading and five handles; heights " << testing::PrintToString(thanks);

    closeWindow(first);
    ASSERT_TRUE(waitUntil([&] {
        return RunningProgram::tool("xdotool", {"search", "--name", "^About:$"}).trimmed().isEmpty();
    })) << "closing left the About window in existence";
    clickAt(main, questionMark);
    about = RunningProgram::windowsTitled("About:", 5000);
    ASSERT_EQ(about.size(), 1);
    EXPECT_EQ(screenshot(about[0], "about-window-reopened.png"), shot)
        << "the reopened window looks different";

    // Asking again, from the tray menu and from the button, shows the same window. The program
    // handles the requests in turn, so once the Settings asked for after them shows, a second About
    // would show too.
    click(icon, 3);
    ASSERT_FALSE(popupMenu(5000).isEmpty());
    keys({"Down", "Down", "Return"});
    clickAt(main, questionMark);
    clickAt(main, QPoint(400, 12));
    ASSERT_EQ(RunningProgram::windowsTitled("Settings", 5000).size(), 1) << "the Settings button did nothing";
    EXPECT_EQ(RunningProgram::windowsTitled("About:", 0), about) << "About opened a second window";

    // Closing the main window ends the program, About and all, and takes the icon along.
    closeWindow(main);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(dockedTrayIcon(0).isEmpty());
}

} // namespace
