#pragma once

#include <QString>
#include <vector>

class QWidget;

// As QMessageBox names its icons.
enum class MessageIcon { NoIcon, Information, Warning, Critical, Question };

// The buttons a box can offer, each standing for what the player chose.
enum class MessageAnswer { Ok, Yes, No, OpenFolder };

struct MessageQuestion {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::NoIcon;
    // Behind the box's details button, for a list that would make the box too tall; none when empty.
    QString details;
    // The first is what Enter presses and what closing the box gives: the choice that changes least.
    std::vector<MessageAnswer> answers{MessageAnswer::Ok};
};

// Message boxes, each modal to and centred on parent, the window that asks (none: a box of its own);
// each call returns once the player has closed the box.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A box with an OK button.
    virtual void show(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) = 0;
    // A box with the question's buttons; returns the one pressed.
    virtual MessageAnswer ask(QWidget* parent, const MessageQuestion& question) = 0;
};
