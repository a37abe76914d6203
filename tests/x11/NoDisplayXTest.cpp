#include "support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// A display number nothing serves on this machine, :99 where that one is free.
QString deadDisplay() {
    for (int number = 99;; ++number) {
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
            return QStringLiteral(":%1").arg(number);
    }
}

TEST(NoDisplayXTest, WithoutADisplayTheProgramSaysSoInOneLineAndExits1) {
    const QString dead = deadDisplay();
    for (const QString& display : {QString(), dead}) {
        TempDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        if (!display.isEmpty())
            env.insert("DISPLAY", display);
        env.insert("HOME", QString::fromStdString(home.path().string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(home.folder() + ".config"));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(home.path().string()));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(OXB_BINARY), {});
        const QString what = display.isEmpty() ? QStringLiteral("DISPLAY unset") : "DISPLAY=" + display;
        ASSERT_TRUE(program.waitForFinished(20000)) << what.toStdString();
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << what.toStdString();
        EXPECT_EQ(program.exitCode(), 1) << what.toStdString();
        const QString why = display.isEmpty() ? QStringLiteral("DISPLAY is not set") : "DISPLAY=" + display;
        EXPECT_EQ(said, "Oxbrindle: no X display could be opened (" + why +
                            "); start it from a desktop session.\n");
        EXPECT_FALSE(std::filesystem::exists(home.path() / ".config")) << "it went on to the settings";
    }
}

} // namespace
