#include "core/shortcut/LnkLinkInfo.h"

#include "support/LnkFixtures.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace LnkFixtures;

TEST(LnkLinkInfoTest, LinkInfoAddsTheUnicodePathOnlyWhenAnsiCannotHoldIt) {
    const Lnk::LinkInfo ascii = Lnk::makeLinkInfo("Z:\\home\\player\\JK\\jk.exe");
    EXPECT_EQ(ascii.headerSize, 0x1Cu);
    ASSERT_TRUE(ascii.volume);
    EXPECT_EQ(ascii.volume->driveType, 3u); // fixed
    EXPECT_EQ(ascii.localBasePath, "Z:\\home\\player\\JK\\jk.exe");
    EXPECT_EQ(ascii.targetPath(), "Z:\\home\\player\\JK\\jk.exe");

    const std::string wide = "Z:\\home\\j\xC3\xB6rg\\\xD0\x98\\jk.exe";
    const Lnk::LinkInfo unicode = Lnk::makeLinkInfo(wide);
    EXPECT_EQ(unicode.headerSize, 0x24u);
    EXPECT_EQ(unicode.localBasePath, wide);
    // The ANSI copy holds what Windows-1252 can: ö as F6, the Cyrillic letter as '?'.
    const std::string ansi = "Z:\\home\\j\xF6rg\\?\\jk.exe";
    const Bytes& raw = unicode.raw;
    const std::uint32_t ansiOffset = raw[16] | (raw[17] << 8);
    EXPECT_EQ(Bytes(raw.begin() + ansiOffset, raw.begin() + ansiOffset + ansi.size() + 1),
              toBytes(ansi + '\0'));
}

} // namespace
