#include "support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

// The real program with no display at all: anything that got as far as opening a window would end
// with Qt's "could not connect to display" abort instead of a clean exit code.
Finished runWithoutDisplay(const QStringList& arguments) {
    TempDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    const QString folder = QString::fromStdString(home.path().string());
    env.insert("HOME", folder);
    env.insert("XDG_CONFIG_HOME", folder + "/.config");
    env.insert("XDG_STATE_HOME", folder + "/.local/state");
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(OXB_BINARY), arguments);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    Finished run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

struct Case {
    QStringList arguments;
    int exitCode;
    // What the standard output, and the standard error, must contain; empty: that it stays empty.
    QStringList outHolds;
    QStringList errHolds;
};

TEST(CommandLineTest, AnswersWithoutADisplayAndRefusesWhatItDoesNotKnow) {
    const QString version = QStringLiteral("Oxbrindle " OXB_VERSION_STRING "\n");
    const QStringList helpParts = {"Usage: oxbrindle [options] [FILE...]",
                                   "--version",
                                   "OXBRINDLE_WINE",
                                   "WINEPREFIX",
                                   "XDG_CONFIG_HOME",
                                   "XDG_STATE_HOME",
                                   "QT_LOGGING_RULES"};
    const Case cases[] = {
        {{"--help"}, 0, helpParts, {}},
        {{"-h"}, 0, helpParts, {}},
        {{"--help-all"}, 0, helpParts, {}},
        {{"--version"}, 0, {version}, {}},
        {{"-v"}, 0, {version}, {}},
        // Qt's own options stay accepted, as QApplication takes them.
        {{"-platform", "offscreen", "--version"}, 0, {version}, {}},
        {{"--bogus"}, 2, {}, {"Unknown option 'bogus'", "Usage: oxbrindle [options]"}},
        {{"-x"}, 2, {}, {"Unknown option 'x'", "Usage:"}},
        {{"--version", "--bogus"}, 2, {}, {"Unknown option 'bogus'"}},
        {{"--platform"}, 2, {}, {"Missing value after '--platform'"}},
        // Files to install must be there, and on this machine.
        {{"Mods/ModA"}, 2, {}, {"no such file: 'Mods/ModA'", "Usage:"}},
        {{"file:///nowhere/Mod.zip"}, 2, {}, {"no such file: 'file:///nowhere/Mod.zip'"}},
        {{"https://site.test/Mod.zip"}, 2, {}, {"not a local file: 'https://site.test/Mod.zip'"}},
        {{"file://otherhost/Mod.zip"}, 2, {}, {"not a local file: 'file://otherhost/Mod.zip'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Finished run = runWithoutDisplay(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        for (const auto& [stream, wanted] :
             {std::pair{run.out, c.outHolds}, std::pair{run.err, c.errHolds}}) {
            if (wanted.isEmpty()) {
                EXPECT_TRUE(stream.isEmpty()) << stream.toStdString();
            }
            for (const QString& part : wanted)
                EXPECT_TRUE(stream.contains(part)) << part.toStdString() << " not in:\n"
                                                   << stream.toStdString();
        }
    }
}

} // namespace
