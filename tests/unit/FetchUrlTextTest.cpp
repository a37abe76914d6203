#include "core/net/FetchedText.h"
#include "curl/CurlHttpClient.h"
#include "fakes/FakeHttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/QtPrinters.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

QString nuls(qsizetype count) {
    return QString(count, QChar(u'\0'));
}

QString bodyOf(qsizetype length) {
    QString body;
    for (qsizetype i = 0; i < length; ++i)
        body += QChar(char16_t(u'a' + i % 26));
    return body;
}

class FetchUrlTextTest : public ::testing::Test {
protected:
    // Tight limits keep the misbehaving-server cases short; the rule is the same as in the program.
    CurlHttpClient http{{.connect = 1000ms, .total = 2000ms, .maxBody = 4096}};
    LocalHttpServer server;
};

TEST_F(FetchUrlTextTest, AShortBodyIsPaddedToTheFirstChunkAndALongOneComesBackExactly) {
    const struct {
        qsizetype length;
        qsizetype nulTail;
    } cases[] = {{0, 256}, {7, 249}, {255, 1}, {256, 0}, {257, 0}, {300, 0}, {513, 0}};
    for (const auto& c : cases) {
        const QString body = bodyOf(c.length);
        server.reply(body.toStdString());
        EXPECT_EQ(fetchUrlText(http, server.url()), body + nuls(c.nulTail)) << "body of " << c.length;
    }
}

TEST_F(FetchUrlTextTest, BytesBecomeOneCharacterEach) {
    server.reply("caf\xc3\xa9\xff\r\n");
    const QString text = fetchUrlText(http, server.url());
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.left(8), QString::fromLatin1("caf\xc3\xa9\xff\r\n"));
}

TEST_F(FetchUrlTextTest, AnErrorPageIsABodyLikeAnyOther) {
    server.reply("Not here", 404);
    EXPECT_EQ(fetchUrlText(http, server.url()), "Not here" + nuls(248));
}

TEST_F(FetchUrlTextTest, WhatCannotBeOpenedGivesTheEmptyText) {
    RefusingPort refusing;
    EXPECT_EQ(fetchUrlText(http, refusing.url()), "");
    EXPECT_EQ(fetchUrlText(http, QStringLiteral("ftp://127.0.0.1/")), "");
    EXPECT_EQ(fetchUrlText(http, QStringLiteral("no url at all")), "");
}

TEST_F(FetchUrlTextTest, ARedirectIsNotFollowedDownToPlainHttp) {
    LocalHttpServer elsewhere;
    elsewhere.reply("followed");
    server.reply("moved", 302, "Location: " + elsewhere.url().toStdString() + "\r\n");
    // The refused hop leaves the redirect itself as the reply, whose body libcurl does not hand over.
    EXPECT_EQ(fetchUrlText(http, server.url()), nuls(256));
    EXPECT_EQ(elsewhere.requests(), 0);
}

TEST_F(FetchUrlTextTest, MisbehavingServersEndWithinTheLimits) {
    struct Case {
        const char* what;
        void (LocalHttpServer::*misbehave)();
        QString expected;
    };
    const Case cases[] = {
        {"never answers", &LocalHttpServer::neverAnswer, QString()},
        {"sends forever", &LocalHttpServer::sendForever, QString(4096, QChar(u'x'))},
    };
    for (const Case& c : cases) {
        (server.*c.misbehave)();
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(fetchUrlText(http, server.url()), c.expected) << c.what;
        EXPECT_LT(clock.elapsed(), 4000) << c.what;
    }
}

TEST_F(FetchUrlTextTest, ABodyThatBreaksOffKeepsWhatArrived) {
    server.breakOffAfter("1.2.3.4");
    EXPECT_EQ(fetchUrlText(http, server.url()), "1.2.3.4" + nuls(249));
}

TEST(FetchUrlTextChunks, AShortFirstReadLeavesItsNulTailBeforeTheRest) {
    FakeHttpClient http;
    http.bodies["http://x/"] = std::string(300, 'y');
    http.readSize = 100;
    // 100 read, padded to 256; then 100, 100 and nothing: only what each later read delivered.
    EXPECT_EQ(fetchUrlText(http, QStringLiteral("http://x/")),
              QString(100, QChar(u'y')) + nuls(156) + QString(200, QChar(u'y')));
}

} // namespace
