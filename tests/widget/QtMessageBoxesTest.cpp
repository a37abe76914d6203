#include "qt/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Acts on the box once it is on screen, as the player would, while the box waits for it.
void whenOpen(std::function<void(QMessageBox&)> player) {
    QTimer::singleShot(0, [player = std::move(player)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        player(*box);
        if (box->isVisible())
            box->done(0); // never leave the test waiting
    });
}

MessageAnswer askAndThen(const MessageQuestion& question, std::function<void(QMessageBox&)> player) {
    whenOpen(std::move(player));
    QtMessageBoxes boxes;
    return boxes.ask(nullptr, question);
}

QAbstractButton* buttonCaptioned(QMessageBox& box, const QString& caption) {
    for (QAbstractButton* button : box.buttons())
        if (button->text().remove(QLatin1Char('&')) == caption)
            return button;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

TEST(QtMessageBoxesTest, AsksWithTheQuestionsButtonsAndReturnsThePressedOne) {
    const MessageQuestion question{QStringLiteral("moved"), QStringLiteral("Oxbrindle"),
                                   MessageIcon::Information, QStringLiteral("a.cog\nb.cog"),
                                   std::vector<MessageAnswer>{MessageAnswer::Ok, MessageAnswer::OpenFolder}};
    QString details;
    int buttons = 0;
    const MessageAnswer answer = askAndThen(question, [&](QMessageBox& box) {
        details = box.detailedText();
        buttons = static_cast<int>(box.buttons().size()); // Ok, Open Folder and the details button
        if (QAbstractButton* open = buttonCaptioned(box, QStringLiteral("Open Folder")))
            open->click();
    });
    EXPECT_EQ(answer, MessageAnswer::OpenFolder);
    EXPECT_EQ(details, "a.cog\nb.cog");
    EXPECT_EQ(buttons, 3);
}

TEST(QtMessageBoxesTest, EnterAndClosingTheBoxBothGiveTheFirstAnswer) {
    const MessageQuestion question{QStringLiteral("launch anyway?"),
                                   QStringLiteral("Oxbrindle"),
                                   MessageIcon::Warning,
                                   {},
                                   std::vector<MessageAnswer>{MessageAnswer::No, MessageAnswer::Yes}};
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Escape");
        EXPECT_EQ(askAndThen(question, [key](QMessageBox& box) { QTest::keyClick(&box, key); }),
                  MessageAnswer::No);
    }
    EXPECT_EQ(askAndThen(question,
                         [](QMessageBox& box) {
                             if (QAbstractButton* yes = buttonCaptioned(box, QStringLiteral("Yes")))
                                 yes->click();
                         }),
              MessageAnswer::Yes);
}

TEST(QtMessageBoxesTest, ABoxBelongsToItsWindowAndShowsTheIconOfItsName) {
    QWidget window;
    window.show();
    const struct {
        MessageIcon icon;
        QMessageBox::Icon shown;
    } cases[] = {{MessageIcon::NoIcon, QMessageBox::NoIcon},
                 {MessageIcon::Information, QMessageBox::Information},
                 {MessageIcon::Warning, QMessageBox::Warning},
                 {MessageIcon::Critical, QMessageBox::Critical},
                 {MessageIcon::Question, QMessageBox::Question}};
    QtMessageBoxes boxes;
    for (const auto& c : cases) {
        QWidget* parent = nullptr;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenOpen([&](QMessageBox& box) {
            parent = box.parentWidget();
            icon = box.icon();
        });
        boxes.show(&window, QStringLiteral("text"), QStringLiteral("Oxbrindle"), c.icon);
        EXPECT_EQ(parent, &window);
        EXPECT_EQ(icon, c.shown) << static_cast<int>(c.icon);
    }
}

} // namespace
