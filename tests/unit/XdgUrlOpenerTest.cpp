#include "linux/XdgUrlOpener.h"

#include "support/TempDir.h"

#include <QElapsedTimer>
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
    EXPECT_TRUE(urls.open(url));
    EXPECT_EQ(waitForFile(log), "1\n" + url.toStdString() + "\nend\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(XdgUrlOpenerTest, AMissingOpenerIsAFalseResultNotAnError) {
    XdgUrlOpener urls(QStringLiteral("/nonexistent/opener"));
    EXPECT_FALSE(urls.open(QStringLiteral("https://example.org/")));
}

} // namespace
