#include "x11/XDisplayCheck.h"

#include "support/CapturedMessages.h"
#include "support/QtPrinters.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>

namespace {

Q_LOGGING_CATEGORY(startCategory, "qt.start.check")

// Qt's messages of a good start reach the log, in order and with their category, once Qt is up.
TEST(XDisplayCheckTest, HandsTheMessagesOfAGoodStartOnOnceItEnds) {
    CapturedMessages captured;
    XDisplayCheck check;
    qCWarning(startCategory) << "first";
    qInfo("second");
    EXPECT_TRUE(captured.messages.empty()) << "held back messages already went on";
    check.end();
    qWarning("after");
    ASSERT_EQ(captured.messages.size(), 3U);
    EXPECT_EQ(captured.messages[0].category, "qt.start.check");
    EXPECT_EQ(captured.messages[0].type, QtWarningMsg);
    EXPECT_EQ(captured.messages[0].text, "first");
    EXPECT_EQ(captured.messages[1].type, QtInfoMsg);
    EXPECT_EQ(captured.messages[1].text, "second");
    EXPECT_EQ(captured.messages[2].text, "after");
}

} // namespace
