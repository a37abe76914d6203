#include "core/net/PublishedVersion.h"

#include "core/net/UpdateCheck.h"
#include "fakes/FakeHttpClient.h"

#include <QStringList>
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

// A version text as the site publishes it, padded: a text under 8 characters counts as no version.
QString published(int major, int minor, const char* tail = "") {
    return (QString::number(major) + u'.' + QString::number(minor) + QLatin1String(tail)).leftJustified(8);
}

TEST(PublishedVersionTest, TheProgramComparesTheMajorAndMinorOfTheVersionItIsBuiltAs) {
    const QStringList built = QStringLiteral(OXB_VERSION_STRING).split(u'.');
    ASSERT_GE(built.size(), 2);
    const int major = built[0].toInt();
    const int minor = built[1].toInt();
    const QString own = ownVersionText();
    EXPECT_EQ(own, QString::number(major) + u'.' + QString::number(minor));

    EXPECT_TRUE(publishedIsNewer(published(major, minor + 1), own));
    EXPECT_TRUE(publishedIsNewer(published(major + 1, 0), own));
    EXPECT_TRUE(publishedIsNewer(published(major, minor + 1, ".7"), own));
    EXPECT_FALSE(publishedIsNewer(published(major, minor), own));
    EXPECT_FALSE(publishedIsNewer(published(major, minor, ".9"), own)) << "only two parts count";
    if (minor > 0) {
        EXPECT_FALSE(publishedIsNewer(published(major, minor - 1), own));
    }
    if (major > 0) {
        EXPECT_FALSE(publishedIsNewer(published(major - 1, minor + 1), own));
    }
}

TEST(PublishedVersionTest, TextsWithoutASecondPartAreNeverNewer) {
    EXPECT_FALSE(publishedIsNewer(QStringLiteral("30000000"), ownVersionText()));
    EXPECT_FALSE(publishedIsNewer(QStringLiteral("9       "), QStringLiteral("2.1")));
    // An enormous number still compares; it does not wrap round to something small.
    EXPECT_TRUE(publishedIsNewer(QString(400, QChar(u'9')) + QStringLiteral(".0"), ownVersionText()));
}

TEST(NewerVersionPublishedTest, ReadsTheVersionFileAndComparesItsCleanedText) {
    const QString versionFile = QStringLiteral("http://site.test/download/version.txt");
    const struct {
        std::string published;
        bool newer;
    } cases[] = {
        {"3.0     ", true},
        {"2.2     ", true},
        {"2.10    ", true},
        {"2.2.7   ", true},
        {"2.1     ", false},
        {"1.9     ", false},
        {"2.2", false},
        {"2.2\r\n", false},
        {"2.2\n\n\n\n\n\n", false}, // 3 characters once the line feeds are gone
        {" 2.2\r\n   ", true},
        {"v2.2    ", false},
        {"3       ", false},
        {"<html>Not Found</html>", false},
        {"2.09    ", true},
        {"2.1.9   ", false},
        {"2.2" + std::string(5, '\0'), false},
    };
    for (const auto& c : cases) {
        FakeHttpClient http;
        http.bodies[versionFile.toStdString()] = c.published;
        EXPECT_EQ(newerVersionPublished(http, versionFile, QStringLiteral("2.1")), c.newer)
            << '"' << c.published << '"';
        EXPECT_EQ(http.requested, std::vector<std::string>{versionFile.toStdString()});
    }
    FakeHttpClient offline;
    EXPECT_FALSE(newerVersionPublished(offline, versionFile, QStringLiteral("2.1")));
}

} // namespace
