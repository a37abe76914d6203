#include "core/net/FetchedText.h"
#include "core/net/IpHotkey.h"
#include "core/net/UpdateCheck.h"
#include "curl/CurlHttpClient.h"
#include "fakes/FakeKeyState.h"
#include "fakes/FakeKeyboard.h"
#include "fakes/RecordedFailures.h"
#include "support/LocalHttpServer.h"
#include "support/QtPrinters.h"

#include <QElapsedTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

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

TEST_F(FetchUrlTextTest, ABodyComesBackExactlyWhateverItsLength) {
    for (const qsizetype length : {0, 7, 256, 513, 4096}) {
        const QString body = bodyOf(length);
        server.reply(body.toStdString());
        EXPECT_EQ(fetchUrlText(http, server.url()), body) << "body of " << length;
    }
}

TEST_F(FetchUrlTextTest, BytesBecomeOneCharacterEach) {
    server.reply(std::string("caf\xc3\xa9\xff\0\r\n", 9));
    EXPECT_EQ(fetchUrlText(http, server.url()), QString::fromLatin1("caf\xc3\xa9\xff\0\r\n", 9));
}

TEST_F(FetchUrlTextTest, AnErrorPageIsABodyLikeAnyOther) {
    server.reply("Not here", 404);
    EXPECT_EQ(fetchUrlText(http, server.url()), "Not here");
}

TEST_F(FetchUrlTextTest, WhatCannotBeFetchedGivesNoText) {
    RefusingPort refusing;
    EXPECT_EQ(fetchUrlText(http, refusing.url()), std::nullopt);
    EXPECT_EQ(fetchUrlText(http, QStringLiteral("ftp://127.0.0.1/")), std::nullopt);
    EXPECT_EQ(fetchUrlText(http, QStringLiteral("no url at all")), std::nullopt);
}

TEST_F(FetchUrlTextTest, ARedirectIsNotFollowedDownToPlainHttp) {
    LocalHttpServer elsewhere;
    elsewhere.reply("followed");
    server.reply("moved", 302, "Location: " + elsewhere.url().toStdString() + "\r\n");
    // The refused hop ends the fetch: nothing came from where the reply really is.
    EXPECT_EQ(fetchUrlText(http, server.url()), std::nullopt);
    EXPECT_EQ(elsewhere.requests(), 0);
}

TEST_F(FetchUrlTextTest, AReplyThatDidNotCompleteIsAFailedFetch) {
    using Cut = LocalHttpServer::AfterCut;
    const struct {
        const char* what;
        std::function<void(LocalHttpServer&)> misbehave;
    } cases[] = {
        {"never answers", [](LocalHttpServer& s) { s.neverAnswer(); }},
        {"sends past the size limit", [](LocalHttpServer& s) { s.sendForever(); }},
        {"stalls one byte short", [](LocalHttpServer& s) { s.cutOff("1.2.3.45", 7, Cut::Stall); }},
        {"closes one byte short", [](LocalHttpServer& s) { s.cutOff("1.2.3.45", 7, Cut::Close); }},
        {"closes before the body", [](LocalHttpServer& s) { s.cutOff("1.2.3.4", 0, Cut::Close); }},
    };
    for (const auto& c : cases) {
        c.misbehave(server);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(fetchUrlText(http, server.url()), std::nullopt) << c.what;
        EXPECT_LT(clock.elapsed(), 4000) << c.what;
    }
}

// What the player would see of a cut-off reply: an address one digit short typed into the game, or
// an update announced from half a version file.
TEST_F(FetchUrlTextTest, ACutOffReplyTypesNothingAndAnnouncesNoUpdate) {
    FakeKeyState keys;
    keys.f2 = true;
    FakeKeyboard keyboard;
    RecordedFailures failures;
    IpHotkey hotkey(
        keys, http, keyboard, server.url(), [] { return true; }, failures);
    for (const auto then : {LocalHttpServer::AfterCut::Stall, LocalHttpServer::AfterCut::Close}) {
        server.cutOff("1.2.3.45", 7, then);
        hotkey.poll();
        server.cutOff("99.99.0.0\nthe rest of the notes", 9, then);
        EXPECT_FALSE(newerVersionPublished(http, server.url(), QStringLiteral("2.1")));
    }
    EXPECT_TRUE(keyboard.typed.isEmpty()) << keyboard.typed.join('|').toStdString();

    // The same replies, whole, are an address and a newer version.
    server.reply("1.2.3.45");
    hotkey.poll();
    EXPECT_EQ(keyboard.typed, QStringList{"1.2.3.45"});
    server.reply("99.99.0.0\nthe rest of the notes");
    EXPECT_TRUE(newerVersionPublished(http, server.url(), QStringLiteral("2.1")));
}

} // namespace
