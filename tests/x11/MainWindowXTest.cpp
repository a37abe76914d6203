#include "support/RunningProgram.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace {

bool isBlack(QColor c) {
    return c.red() < 24 && c.green() < 24 && c.blue() < 24;
}
bool isRed(QColor c) {
    return c.red() > 150 && c.green() < 70 && c.blue() < 70;
}
bool isLight(QColor c) {
    return c.red() > 200 && c.green() > 200 && c.blue() > 200;
}

// The share of the pixels in area of which test holds.
double share(const QImage& image, QRect area, const std::function<bool(QColor)>& test) {
    int matching = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            matching += test(image.pixelColor(x, y)) ? 1 : 0;
    return static_cast<double>(matching) / (area.width() * area.height());
}

TEST(MainWindowXTest, ShowsTheMainWindowOnceAndASecondCopyLeavesQuietly) {
    RunningProgram program;
    program.home().folder("Game/Mods/ModA");
    program.home().folder("Game/Cogs/PackOne");
    program.seedSettings("[Settings]\nJKPath=" + program.home().folder() + "Game/\nFirstRun=ran ;p\n");

    QProcess& first = program.start();
    const QStringList windows = RunningProgram::windowsTitled("Oxbrindle", 15000);
    ASSERT_EQ(windows.size(), 1) << "no main window appeared";

    const QString geometry = RunningProgram::tool("xdotool", {"getwindowgeometry", windows[0]});
    EXPECT_TRUE(geometry.contains("Geometry: 479x534")) << geometry.toStdString();

    const QString shot = QStringLiteral(OXB_BUILD_DIR "/screenshots/main-window.png");
    RunningProgram::tool("mkdir", {"-p", QStringLiteral(OXB_BUILD_DIR "/screenshots")});
    RunningProgram::tool("import", {"-window", windows[0], shot});
    const QImage image(shot);
    ASSERT_EQ(image.size(), QSize(479, 534)) << "no screenshot of the whole window";
    // Areas in window pixels, from the window's fixed layout.
    const QRect window = image.rect();
    const QRect folderHeading(8, 8, 80, 17);
    const QRect folderText(8, 32, 240, 17);
    const QRect modList(16, 96, 457, 185);
    const QRect cogPackList(8, 312, 457, 185);
    const QRect launchButton(114, 506, 228, 20);
    const QRect settingsButton(363, 2, 82, 20);

    EXPECT_GT(share(image, window, isBlack), 0.8) << "the window is not black";
    EXPECT_GT(share(image, folderHeading, isRed), 0.05) << "no red caption \"JK.EXE Path:\"";
    EXPECT_GT(share(image, folderText, isRed), 0.05) << "the game folder is not shown in red";
    for (const QRect& list : {modList, cogPackList}) {
        // Black lists holding a red name and a white marker each; the rest of the list stays empty.
        EXPECT_GT(share(image, list, isBlack), 0.9);
        EXPECT_GT(share(image, list, isRed), 0.0005);
        EXPECT_GT(share(image, list, isLight), 0.001);
    }
    for (const QRect& button : {launchButton, settingsButton}) {
        // A light button face with its dark caption on it.
        EXPECT_GT(share(image, button, isLight), 0.6);
        EXPECT_GT(share(image, button, [](QColor c) { return c.lightness() < 100; }), 0.01);
    }

    QProcess& second = program.start();
    ASSERT_TRUE(second.waitForFinished(10000)) << "the second copy kept running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(RunningProgram::windowsTitled("Oxbrindle", 0).size(), 1);
    EXPECT_EQ(first.state(), QProcess::Running);
}

} // namespace
