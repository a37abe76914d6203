#include "core/net/PublishedVersion.h"

#include "ui/UpdateCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(PublishedVersionTest, APartIsTheNumberAtItsStartAfterSpaces) {
    const struct {
        const char* part;
        double value;
    } cases[] = {{"2", 2},  {"10", 10}, {"   7", 7}, {"3\r", 3},  {"12beta", 12}, {"007", 7}, {"", 0},
                 {"x1", 0}, {"\t4", 0}, {"-1", 0},   {" 1 2", 1}, {"+5", 0},      {"٣", 0},   {"2 ", 2}};
    for (const auto& c : cases)
        EXPECT_EQ(versionPartValue(QString::fromUtf8(c.part)), c.value) << '"' << c.part << '"';
}

TEST(PublishedVersionTest, TheProgramComparesItsOwnDeclaredVersion) {
    EXPECT_EQ(ownVersionText(), QStringLiteral("2.1"));
}

TEST(PublishedVersionTest, TextsWithoutASecondPartAreNeverNewer) {
    EXPECT_FALSE(publishedIsNewer(QStringLiteral("30000000"), QStringLiteral("2.1")));
    EXPECT_FALSE(publishedIsNewer(QStringLiteral("9       "), QStringLiteral("2.1")));
    // An enormous number still compares; it does not wrap round to something small.
    EXPECT_TRUE(publishedIsNewer(QString(400, QChar(u'9')) + QStringLiteral(".0"), QStringLiteral("2.1")));
}

} // namespace
