#include "fakes/FakePlatform.h"
#include "qt/QtMessageBoxes.h"
#include "support/AfterStart.h"
#include "support/TempDir.h"
#include "support/TheMainWindow.h"
#include "support/Widgets.h"
#include "ui/AboutWindow.h"
#include "ui/AppController.h"
#include "ui/ContentDetailsWindow.h"
#include "ui/GameFolderWindow.h"
#include "ui/MainWindow.h"
#include "ui/ProgramIcon.h"
#include "ui/SettingsWindow.h"
#include "ui/UpdateWindow.h"

#include <QApplication>
#include <QColorSpace>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QImage picture(const QIcon& icon) {
    QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    image.setColorSpace(QColorSpace());
    return image;
}

// The class names of the visible windows whose icon is not the program's, or is none at all.
QStringList windowsWithoutTheIcon(QStringList& seen) {
    const QImage program = picture(ProgramIcon::make());
    QStringList without;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        const QString name = QString::fromLatin1(window->metaObject()->className());
        seen << name;
        if (window->windowIcon().isNull() || picture(window->windowIcon()) != program)
            without << name;
    }
    seen.sort();
    return without;
}

TEST(WindowIconTest, EveryWindowAndBoxTheProgramOpensCarriesTheProgramsIcon) {
    TempDir game;
    game.folder("Mods/Alpha");
    FakePlatform fake;
    fake.settingsStorage.set("JKPath", QString::fromStdString(game.folder()));
    AppController app(fake.platform);
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(waitForTheRestOfTheStart(fake.tray));
    AppController::showModeless(app.settingsWindow());
    AppController::showModeless(app.aboutWindow());
    AppController::showModeless(app.updateWindow());
    AppController::showModeless(app.gameFolderWindow());
    Q_EMIT theMainWindow().detailsRequested(QString::fromStdString(game.folder() + "Mods/Alpha"));
    ASSERT_TRUE(QTest::qWaitFor([] { return topLevel<ContentDetailsWindow>() != nullptr; }));

    QStringList seen;
    EXPECT_EQ(windowsWithoutTheIcon(seen), QStringList());
    EXPECT_EQ(seen, QStringList({"AboutWindow", "ContentDetailsWindow", "GameFolderWindow", "MainWindow",
                                 "SettingsWindow", "UpdateWindow"}));

    // A message box is Qt's own window, made while the program runs.
    QStringList withBox;
    QStringList boxWithout = {QStringLiteral("not shown")};
    QTimer::singleShot(0, [&] {
        boxWithout = windowsWithoutTheIcon(withBox);
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    QtMessageBoxes().show(&theMainWindow(), QStringLiteral("A notice"), QStringLiteral("Oxbrindle"),
                          MessageIcon::Warning);
    EXPECT_EQ(boxWithout, QStringList());
    EXPECT_TRUE(withBox.contains(QStringLiteral("QMessageBox"))) << withBox.join(u' ').toStdString();
}

} // namespace
