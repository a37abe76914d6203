#include "support/RunningProgram.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_TRUE(QFile::exists(shot));

    QProcess& second = program.start();
    ASSERT_TRUE(second.waitForFinished(10000)) << "the second copy kept running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(RunningProgram::windowsTitled("Oxbrindle", 0).size(), 1);
    EXPECT_EQ(first.state(), QProcess::Running);
}

} // namespace
