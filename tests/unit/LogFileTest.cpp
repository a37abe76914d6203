#include "qt/LogFile.h"

#include "core/Log.h"
#include "support/CapturedMessages.h"
#include "support/TempDir.h"

#include <QFile>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

QString contentOf(const fs::path& file) {
    QFile in(QString::fromStdString(file.string()));
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

// Runs work with QT_LOGGING_RULES as given (or unset), restoring it afterwards.
class LoggingRulesVariable {
public:
    explicit LoggingRulesVariable(const char* value) : m_before(qgetenv("QT_LOGGING_RULES")) {
        if (value)
            qputenv("QT_LOGGING_RULES", value);
        else
            qunsetenv("QT_LOGGING_RULES");
    }
    ~LoggingRulesVariable() {
        if (m_before.isNull())
            qunsetenv("QT_LOGGING_RULES");
        else
            qputenv("QT_LOGGING_RULES", m_before);
    }

private:
    QByteArray m_before;
};

TEST(LogFileTest, KeepsWhatTheRulesLetThroughAndTheTerminalGetsInformationOnlyWhenAskedFor) {
    const struct {
        const char* rulesVariable;
        QStringList onTerminal;
    } cases[] = {
        {nullptr, {"warned"}},
        {"oxbrindle.launch.debug=true", {"informed", "warned", "debugged"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rulesVariable ? c.rulesVariable : "no rules");
        TempDir state;
        const fs::path file = state.path() / "oxbrindle/oxbrindle.log";
        // Stands for the terminal, the handler the log file passes messages on to.
        CapturedMessages terminal;
        // Our categories by their own defaults, as a program started without rules has them.
        QLoggingCategory::setFilterRules(QString());
        {
            const LoggingRulesVariable rules(c.rulesVariable);
            LogFile log(QString::fromStdString(file.string()));
            log.install();
            qCDebug(lcLaunch, "hidden");
            qCInfo(lcSettings, "informed");
            qCWarning(lcNet, "warned");
            if (c.rulesVariable) {
                // What Qt does with the variable at start; the file takes what it then lets through.
                QLoggingCategory::setFilterRules(QString::fromLatin1(c.rulesVariable));
                qCDebug(lcLaunch, "debugged");
            }
        }
        qCWarning(lcNet, "after the log closed");

        const QString text = contentOf(file);
        EXPECT_TRUE(text.contains(" info oxbrindle.settings: informed\n")) << text.toStdString();
        EXPECT_TRUE(text.contains(" warning oxbrindle.net: warned\n")) << text.toStdString();
        EXPECT_FALSE(text.contains("hidden"));
        EXPECT_EQ(text.contains(" debug oxbrindle.launch: debugged\n"), c.rulesVariable != nullptr);
        EXPECT_FALSE(text.contains("after the log closed"));

        QStringList passedOn;
        for (const auto& message : terminal.messages)
            passedOn << message.text;
        EXPECT_EQ(passedOn, c.onTerminal + QStringList{"after the log closed"});
    }
}

TEST(LogFileTest, StaysWithinTwiceItsLimitKeepingTheNewestLines) {
    TempDir state;
    const fs::path file = state.path() / "oxbrindle.log";
    const CapturedMessages terminal;
    {
        LogFile log(QString::fromStdString(file.string()), 1000);
        log.install();
        for (int i = 0; i < 300; ++i)
            qCWarning(lcContent, "line %03d", i);
    }
    const fs::path older = state.path() / "oxbrindle.log.1";
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LE(fs::file_size(file), 1000u);
    EXPECT_LE(fs::file_size(older), 1000u);
    EXPECT_FALSE(fs::exists(state.path() / "oxbrindle.log.2"));
    const QString newest = contentOf(file);
    EXPECT_TRUE(newest.endsWith("line 299\n")) << newest.toStdString();
    // The older copy ends where the current one starts.
    const QString firstKept = newest.section('\n', 0, 0).right(8);
    const int number = firstKept.right(3).toInt();
    EXPECT_TRUE(contentOf(older).endsWith(QStringLiteral("line %1\n").arg(number - 1, 3, 10, QChar('0'))));
    EXPECT_FALSE(contentOf(older).contains("line 000"));
}

TEST(LogFileTest, AnUnwritableLogLeavesTheProgramRunningAndTheTerminalInformed) {
    TempDir state;
    state.file("oxbrindle", "a file where the folder should be");
    CapturedMessages terminal;
    {
        LogFile log(QString::fromStdString((state.path() / "oxbrindle/oxbrindle.log").string()));
        log.install();
        qCWarning(lcTray, "first");
        qCWarning(lcTray, "second");
    }
    ASSERT_EQ(terminal.messages.size(), 2u);
    EXPECT_EQ(terminal.messages[1].text, "second");
}

TEST(LogFileTest, LivesUnderTheXdgStateFolder) {
    const QByteArray stateBefore = qgetenv("XDG_STATE_HOME");
    const QByteArray homeBefore = qgetenv("HOME");
    qputenv("HOME", "/home/player");
    const struct {
        const char* state;
        QString path;
    } cases[] = {
        {"/var/state", "/var/state/oxbrindle/oxbrindle.log"},
        {nullptr, "/home/player/.local/state/oxbrindle/oxbrindle.log"},
        {"", "/home/player/.local/state/oxbrindle/oxbrindle.log"},
        // The XDG rules ignore a relative path.
        {"state", "/home/player/.local/state/oxbrindle/oxbrindle.log"},
    };
    for (const auto& c : cases) {
        if (c.state)
            qputenv("XDG_STATE_HOME", c.state);
        else
            qunsetenv("XDG_STATE_HOME");
        EXPECT_EQ(LogFile::defaultPath(), c.path) << (c.state ? c.state : "unset");
    }
    qputenv("HOME", homeBefore);
    if (stateBefore.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", stateBefore);
}

} // namespace
