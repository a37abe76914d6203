#include "core/Log.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The README is written by hand; its list of categories is what players copy into QT_LOGGING_RULES,
// so it must name every category of the program, in the table's order, and nothing else.
TEST(LogCategoriesTest, TheReadmeListsEveryCategory) {
    QFile readme(QStringLiteral(OXB_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("Qt's logging categories"));
    ASSERT_GE(start, 0) << "the README no longer introduces its list with \"Qt's logging categories\"";
    const QString list = text.mid(start, text.indexOf(u';', start) - start);
    QStringList listed;
    const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    for (const QRegularExpressionMatch& match : quoted.globalMatch(list))
        listed << match.captured(1);
    EXPECT_EQ(listed, logCategoryNames());
}

} // namespace
