#include "core/net/FetchedText.h"

#include <gtest/gtest.h>

namespace {

TEST(FetchedTextCleaningTest, CutsAtTheFirstNulAndDropsEveryLineFeedOnly) {
    const struct {
        QString fetched;
        QString cleaned;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("a\nb\r\n"), QStringLiteral("ab\r")},
        {QStringLiteral("\n\n\n"), QString()},
        {QStringLiteral("left") + QChar(u'\0') + QStringLiteral("right\n"), QStringLiteral("left")},
        {QStringLiteral("  2.2 \t \n"), QStringLiteral("  2.2 \t ")},
        {QString(40000, QChar(u'z')) + QStringLiteral("\n"), QString(40000, QChar(u'z'))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleanFetchedText(c.fetched), c.cleaned) << c.fetched.left(20).toStdString();
}

} // namespace
