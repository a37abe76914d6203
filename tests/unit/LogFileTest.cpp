#include "qt/LogFile.h"

#include "core/Log.h"
#include "support/CapturedMessages.h"
#include "support/TempDir.h"

#include <QFile>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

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

TEST(LogFileTest, OnlyARegularFileAtTheLogsPathIsWrittenNeverWhatALinkThereNames) {
    TempDir state;
    const fs::path elsewhere = state.file("elsewhere.txt", "the player's own file\n");
    const fs::path log = state.path() / "oxbrindle.log";
    const struct {
        const char* what;
        std::function<void()> put;
    } cases[] = {
        {"a link to a file", [&] { fs::create_symlink(elsewhere, log); }},
        {"a dangling link", [&] { fs::create_symlink(state.path() / "missing.txt", log); }},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(log);
        c.put();
        CapturedMessages terminal;
        {
            LogFile file(QString::fromStdString(log.string()));
            file.install();
            qCWarning(lcTray, "a line for the log");
        }
        ASSERT_EQ(terminal.messages.size(), 1u) << "the program goes on";
        EXPECT_EQ(contentOf(elsewhere), "the player's own file\n");
        EXPECT_FALSE(fs::exists(state.path() / "missing.txt"));
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(log)));
    }
}

} // namespace
