#include "support/PrivateSessionBus.h"
#include "support/RunningProgram.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QProcess>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class FileHandOverXTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon gave no address";
        program.home().folder("Game/Mods/ModA");
        program.seedSettings("[Settings]\nJKPath=" + program.home().folder() + "Game/\nFirstRun=ran ;p\n");
    }

    QString inHome(const std::string& relative) const {
        return QString::fromStdString((program.home().path() / relative).string());
    }

    bool logged(const QString& line) const {
        return QTest::qWaitFor([&] { return program.log().contains(line); }, 15000);
    }

    static void expectEndsWith(QProcess& copy, int exitCode) {
        ASSERT_TRUE(copy.waitForFinished(15000)) << "the second copy kept running";
        EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(copy.exitCode(), exitCode);
    }

    PrivateSessionBus bus;
    RunningProgram program;
};

TEST_F(FileHandOverXTest, ASecondCopyHandsItsFilesToTheRunningOneAndEnds) {
    program.home().file("Downloads/Aardvark 100% Mod.zip");
    program.home().file("Downloads/cogs #1.7z");
    program.home().file("First.zip");
    const QString aardvark = inHome("Downloads/Aardvark 100% Mod.zip");
    const QString cogs = inHome("Downloads/cogs #1.7z");

    QProcess& first = program.start({bus.variable()}, {"First.zip"});
    ASSERT_FALSE(RunningProgram::windowsTitled("Oxbrindle", 15000).isEmpty()) << "no main window appeared";
    EXPECT_TRUE(logged("Started to install: " + inHome("First.zip")));

    // As a file manager starts it: one a path relative to where it starts, the other an address.
    QProcess& second = program.start(
        {bus.variable()}, {"Downloads/Aardvark 100% Mod.zip", QUrl::fromLocalFile(cogs).toString()});
    ASSERT_NO_FATAL_FAILURE(expectEndsWith(second, 0));
    EXPECT_TRUE(logged("Handed over to install: " + aardvark + ", " + cogs)) << program.log().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(FileHandOverXTest, ASecondCopyThatCannotReachTheRunningOneSaysSoAndFails) {
    program.home().file("Mod.zip");
    QProcess& first = program.start({bus.variable()});
    ASSERT_FALSE(RunningProgram::windowsTitled("Oxbrindle", 15000).isEmpty()) << "no main window appeared";

    QProcess& second = program.start({"DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus"}, {"Mod.zip"});
    // Taken now: once the copy has ended its id reads 0, which would find the first copy's windows.
    const QString secondId = QString::number(second.processId());
    // Started from a file manager, nobody reads its terminal: it says so in a box of its own, and ends
    // once the player has read it.
    QString box;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            box = RunningProgram::tool("xdotool", {"search", "--all", "--onlyvisible", "--pid", secondId,
                                                   "--name", "^Oxbrindle$"})
                      .section(QLatin1Char('\n'), 0, 0)
                      .trimmed();
            return !box.isEmpty() || second.state() == QProcess::NotRunning;
        },
        15000));
    ASSERT_FALSE(box.isEmpty()) << "the second copy showed no box";
    EXPECT_EQ(second.state(), QProcess::Running) << "it waits for the box to be read";
    RunningProgram::tool("xdotool", {"windowactivate", "--sync", box, "key", "--clearmodifiers", "Return"});
    ASSERT_NO_FATAL_FAILURE(expectEndsWith(second, 1));
    EXPECT_TRUE(logged("Cannot hand the files to the running Oxbrindle: no session bus"))
        << program.log().toStdString();
    EXPECT_FALSE(program.log().contains("Handed over to install"));
    EXPECT_EQ(first.state(), QProcess::Running);
}

// What a file manager or a desktop's launcher does when the program owns its name on the bus.
TEST_F(FileHandOverXTest, OtherProgramsOpenFilesThroughTheFreedesktopInterface) {
    program.home().file("Mod.zip");
    const QString mod = inHome("Mod.zip");
    QProcess& first = program.start({bus.variable()});
    ASSERT_FALSE(RunningProgram::windowsTitled("Oxbrindle", 15000).isEmpty()) << "no main window appeared";
    const QDBusConnection peer = QDBusConnection::connectToBus(bus.address(), QStringLiteral("fileManager"));
    ASSERT_TRUE(peer.isConnected());
    const auto call = [&peer](const char* method, const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            "org.oxbrindle.Oxbrindle", "/org/oxbrindle/Oxbrindle", "org.freedesktop.Application", method);
        message.setArguments(arguments);
        return peer.call(message, QDBus::Block, 10000);
    };
    // The program may claim its name a moment after its window shows.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return call("Activate", {QVariantMap()}).type() == QDBusMessage::ReplyMessage; }, 10000));

    const QDBusMessage refused =
        call("Open", {QStringList{"file:///nowhere/Mod.zip", "https://site.test/Mod.zip"}, QVariantMap()});
    EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(refused.errorName(), QDBusError::errorString(QDBusError::InvalidArgs));
    const QDBusMessage opened =
        call("Open",
             {QStringList{"file:///nowhere/Mod.zip", QUrl::fromLocalFile(mod).toString(QUrl::FullyEncoded)},
              QVariantMap()});
    EXPECT_EQ(opened.type(), QDBusMessage::ReplyMessage) << opened.errorMessage().toStdString();
    EXPECT_TRUE(logged("Handed over to install: " + mod + "\n")) << program.log().toStdString();
    EXPECT_TRUE(program.log().contains(
        "Not opening https://site.test/Mod.zip from another program: not a local file"));
    EXPECT_EQ(first.state(), QProcess::Running);
    QDBusConnection::disconnectFromBus(QStringLiteral("fileManager"));
}

} // namespace
