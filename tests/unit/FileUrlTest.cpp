#include "core/FileUrl.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(FileUrlTest, TakesOnlyAddressesOfThisMachinesFiles) {
    const struct {
        const char* address;
        std::optional<QString> path;
    } cases[] = {
        {"file:///home/player/Mod.zip", QStringLiteral("/home/player/Mod.zip")},
        {"file:///home/player/Aardvark%20100%25%20Mod.zip",
         QStringLiteral("/home/player/Aardvark 100% Mod.zip")},
        {"file:///home/player/J%C3%B6rg%E2%80%99s.zip",
         QString::fromUtf16(u"/home/player/J\u00F6rg\u2019s.zip")},
        {"file:///a b.zip", QStringLiteral("/a b.zip")},
        {"FILE:///a.zip", QStringLiteral("/a.zip")},
        {"file://localhost/home/player/Mod.zip", QStringLiteral("/home/player/Mod.zip")},
        {"file://LocalHost/a.zip", QStringLiteral("/a.zip")},
        {"file://otherhost/home/player/Mod.zip", std::nullopt},
        {"file://192.168.0.2/a.zip", std::nullopt},
        {"https://site.test/Mod.zip", std::nullopt},
        {"smb://server/share/Mod.zip", std::nullopt},
        {"/home/player/Mod.zip", std::nullopt},
        {"Mod.zip", std::nullopt},
        {"file:Mod.zip", std::nullopt},
        {"file:", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const QString address = QString::fromUtf8(c.address);
        EXPECT_EQ(FileUrl::localPath(address), c.path);
    }
}

} // namespace
