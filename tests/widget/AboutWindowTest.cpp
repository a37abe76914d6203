#include "ui/AboutWindow.h"

#include "core/net/Addresses.h"
#include "fakes/FakePlatform.h"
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
        QTest::mouseClick(&form.aboutButton(), Qt::LeftButton);
        EXPECT_TRUE(app.hasAboutWindow());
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
    MainWindow& form = app.mainWindow();
};

TEST_F(AboutWindowTest, IsAFixedToolWindowWithThePictureAndCyanText) {
    AboutWindow& about = openFromQuestionMark();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_EQ(about.windowTitle(), "About:");
    EXPECT_EQ(about.windowType(), Qt::Tool);
    EXPECT_FALSE(
        about.windowFlags().testAnyFlags(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(about.minimumSize(), QSize(404, 451));
    EXPECT_EQ(about.maximumSize(), QSize(404, 451));
    // Wider than the window: the picture's right edge is cut off.
    EXPECT_EQ(about.picture().geometry(), QRect(0, 0, 409, 262));
    EXPECT_TRUE(about.picture().hasScaledContents());
    EXPECT_EQ(about.picture().pixmap().size(), QSize(1354, 718));
    EXPECT_EQ(about.celebrationLabel().geometry(), QRect(8, 280, 385, 25));
    EXPECT_EQ(about.thanksLabel().geometry(), QRect(8, 304, 385, 185));
    EXPECT_EQ(about.celebrationLabel().text(),
              "Celebrating 16 years of JK. " + QString::fromLatin1(SiteRoot));
    for (QLabel* label : {&about.celebrationLabel(), &about.thanksLabel()}) {
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 255, 255));
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    }
    // The celebration and the address are one line; a wrapped address would be cut off by thanksLabel.
    EXPECT_LE(about.celebrationLabel().heightForWidth(about.celebrationLabel().width()),
              about.celebrationLabel().height());
}

TEST_F(AboutWindowTest, OpeningTwiceFromEitherPlaceKeepsOneWindow) {
    AboutWindow& first = openFromQuestionMark();
    AboutWindow& second = openFromQuestionMark();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(openAboutWindows(), 1);
}

TEST_F(AboutWindowTest, ClosingDestroysItAndReopeningShowsTheSameSixLines) {
    QPointer<AboutWindow> first = &openFromQuestionMark();
    const QString thanks = first->thanksLabel().text();
    const QStringList lines = thanks.split("\r\n");
    ASSERT_EQ(lines.size(), 6) << thanks.toStdString();
    EXPECT_EQ(lines[0], "Love goes out to:");
    for (const QString& handle : lines.mid(1))
        EXPECT_FALSE(handle.trimmed().isEmpty());
    EXPECT_TRUE(lines[5].contains("archive")) << "the fifth handle thanks for the game archive";

    first->close();
    EXPECT_FALSE(app.hasAboutWindow());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "closing kept the window";

    AboutWindow& again = openFromQuestionMark();
    EXPECT_EQ(again.thanksLabel().text(), thanks);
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
