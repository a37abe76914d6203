#include "linux/XdgUrlOpener.h"

#include "support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

std::string waitForFile(const std::filesystem::path& path) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("end") != std::string::npos)
            return text.str();
        QThread::msleep(20);
    }
    return {};
}

TEST(XdgUrlOpenerTest, TheUrlReachesTheOpenerAsOneUntouchedArgument) {
    TempDir dir;
    const std::filesystem::path log = dir.path() / "args";
    const std::filesystem::path opener = dir.file(
        "opener", "#!/bin/sh\n{ echo \"$#\"; printf '%s\\n' \"$1\"; echo end; } > '" + log.string() + "'\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);

    const QString url = QStringLiteral("https://example.org/a b;$(touch pwned)&c='d'");
    XdgUrlOpener urls(QString::fromStdString(opener.string()));
    urls.open(url, {});
    EXPECT_EQ(waitForFile(log), "1\n" + url.toStdString() + "\nend\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

// xdg-open says it could not open a URL only by its exit status: 3 when no program takes it, 4 when
// the program it ran failed.
TEST(XdgUrlOpenerTest, AnOpenerThatCannotStartOrEndsInFailureIsToldOnceAndOneThatOpensIsNot) {
    const struct {
        const char* what;
        std::string script; // empty: no opener at all
        bool fails;
    } cases[] = {
        {"opens", "#!/bin/sh\nexit 0\n", false},
        {"no program takes the URL", "#!/bin/sh\necho 'no method available for opening' >&2\nexit 3\n", true},
        {"the program failed", "#!/bin/sh\nexit 4\n", true},
        {"killed", "#!/bin/sh\nkill -9 $$\n", true},
        {"missing", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::filesystem::path opener = dir.path() / "missing";
        if (!c.script.empty()) {
            opener = dir.file("opener", c.script);
            std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        }
        int failures = 0;
        XdgUrlOpener urls(QString::fromStdString(opener.string()));
        urls.open(QStringLiteral("file:///home/p/Mods"), [&failures] { ++failures; });
        if (c.fails)
            EXPECT_TRUE(QTest::qWaitFor([&] { return failures > 0; }));
        else
            // Long enough for the opener to have ended and its end to be read.
            QTest::qWait(500);
        QCoreApplication::processEvents();
        EXPECT_EQ(failures, c.fails ? 1 : 0);
    }
}

} // namespace
