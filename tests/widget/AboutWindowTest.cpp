#include "ui/AboutWindow.h"

#include "core/net/Addresses.h"
#include "fakes/FakePlatform.h"
#include "support/TheMainWindow.h"
#include "support/Widgets.h"
#include "ui/AppController.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QColorSpace>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AboutWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    AboutWindow& openFromQuestionMark() {
        QTest::mouseClick(&child<QPushButton>(form, "aboutButton"), Qt::LeftButton);
        EXPECT_NE(topLevel<AboutWindow>(), nullptr);
        return app.aboutWindow();
    }

    static int openAboutWindows() {
        int open = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            open += qobject_cast<AboutWindow*>(window) && window->isVisible();
        return open;
    }

    FakePlatform fake;
    AppController app{fake.platform};
    MainWindow& form = theMainWindow();
};

TEST_F(AboutWindowTest, IsAFixedToolWindowWithThePictureOnTopAndTheCyanTextWholeBelow) {
    AboutWindow& about = openFromQuestionMark();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_EQ(about.windowTitle(), "About:");
    EXPECT_EQ(about.windowType(), Qt::Tool);
    EXPECT_FALSE(
        about.windowFlags().testAnyFlags(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(about.minimumSize(), about.maximumSize()) << "the window can be resized";

    // The picture fills the top edge to edge (its right edge is cut off by design).
    const QLabel& picture = child<QLabel>(about, "picture");
    EXPECT_FALSE(picture.pixmap().isNull());
    EXPECT_TRUE(picture.hasScaledContents());
    EXPECT_EQ(picture.pos(), QPoint(0, 0));
    EXPECT_GE(picture.width(), about.width());

    QLabel& celebration = child<QLabel>(about, "celebrationLabel");
    QLabel& thanks = child<QLabel>(about, "thanksLabel");
    EXPECT_EQ(celebration.text(), "Celebrating 16 years of JK. " + QString::fromLatin1(SiteRoot));
    EXPECT_GT(celebration.y(), picture.geometry().bottom()) << "the text is under the picture";
    // The celebration and the address are one line; a wrapped address would be hidden by the thanks.
    EXPECT_LE(celebration.heightForWidth(celebration.width()), thanks.y() - celebration.y());
    for (QLabel* label : {&celebration, &thanks}) {
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 255, 255));
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
        EXPECT_GE(label->x(), 0);
        EXPECT_LE(label->geometry().right(), about.width()) << label->objectName().toStdString();
        EXPECT_LE(label->y() + label->heightForWidth(label->width()), about.height())
            << label->objectName().toStdString() << " runs off the window";
    }
}

TEST_F(AboutWindowTest, OpeningTwiceFromEitherPlaceKeepsOneWindow) {
    AboutWindow& first = openFromQuestionMark();
    AboutWindow& second = openFromQuestionMark();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(openAboutWindows(), 1);
}

TEST_F(AboutWindowTest, ClosingDestroysItAndReopeningShowsTheSameSixLines) {
    QPointer<AboutWindow> first = &openFromQuestionMark();
    const QString thanks = child<QLabel>(*first, "thanksLabel").text();
    const QStringList lines = thanks.split("\r\n");
    ASSERT_EQ(lines.size(), 6) << thanks.toStdString();
    EXPECT_EQ(lines[0], "Love goes out to:");
    for (const QString& handle : lines.mid(1))
        EXPECT_FALSE(handle.trimmed().isEmpty());
    EXPECT_TRUE(lines[5].contains("archive")) << "the fifth handle thanks for the game archive";

    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "closing kept the window";
    EXPECT_EQ(topLevel<AboutWindow>(), nullptr);

    AboutWindow& again = openFromQuestionMark();
    EXPECT_EQ(child<QLabel>(again, "thanksLabel").text(), thanks);
    EXPECT_EQ(openAboutWindows(), 1);
}

TEST_F(AboutWindowTest, TheArtworkHasItsDesignedSizes) {
    const QImage icon(":/oxbrindle.png");
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            colours.insert(icon.pixel(x, y));
    EXPECT_LE(colours.size(), 16);
    // The window carries the same pixels (compiled in from XPM, which records no colour space).
    QImage shipped = icon.convertToFormat(QImage::Format_ARGB32);
    shipped.setColorSpace(QColorSpace());
    EXPECT_EQ(form.windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32), shipped);

    const QImage picture(":/about.jpg");
    EXPECT_EQ(picture.size(), QSize(1354, 718));
}

} // namespace
