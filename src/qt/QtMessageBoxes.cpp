#include "qt/QtMessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>
#include <map>

namespace {

QMessageBox::Icon iconFor(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::NoIcon:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void QtMessageBoxes::show(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) {
    QMessageBox box(iconFor(icon), title, text, QMessageBox::Ok, parent);
    box.exec();
}

MessageAnswer QtMessageBoxes::ask(QWidget* parent, const MessageQuestion& question) {
    QMessageBox box(iconFor(question.icon), question.title, question.text, QMessageBox::NoButton, parent);
    if (!question.details.isEmpty())
        box.setDetailedText(question.details);
    const std::vector<MessageAnswer> offered =
        question.answers.empty() ? std::vector<MessageAnswer>{MessageAnswer::Ok} : question.answers;
    std::map<QAbstractButton*, MessageAnswer> answers;
    for (const MessageAnswer answer : offered) {
        QPushButton* button = nullptr;
        switch (answer) {
        case MessageAnswer::Ok:
            button = box.addButton(QMessageBox::Ok);
            break;
        case MessageAnswer::Yes:
            button = box.addButton(QMessageBox::Yes);
            break;
        case MessageAnswer::No:
            button = box.addButton(QMessageBox::No);
            break;
        case MessageAnswer::OpenFolder:
            button = box.addButton(QStringLiteral("Open Folder"), QMessageBox::ActionRole);
            break;
        }
        if (answers.empty()) {
            box.setDefaultButton(button);
            box.setEscapeButton(button);
        }
        answers.emplace(button, answer);
    }
    box.exec();
    const auto pressed = answers.find(box.clickedButton());
    return pressed == answers.end() ? offered.front() : pressed->second;
}
