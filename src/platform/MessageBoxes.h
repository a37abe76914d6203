#pragma once

#include <QString>
#include <vector>

enum class MessageIcon { None, Critical, Question, Exclamation, Information };

// The buttons a box can offer, each standing for what the player chose.
enum class MessageAnswer { Ok, Yes, No, OpenFolder };

struct MessageQuestion {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    // Behind the box's details button, for a list that would make the box too tall; none when empty.
    QString details;
    // The first is what Enter presses and what closing the box gives: the choice that changes least.
    std::vector<MessageAnswer> answers{MessageAnswer::Ok};
};

// Modal message boxes; each call returns once the player has closed the box.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A box with an OK button.
    virtual void show(const QString& text, const QString& title, MessageIcon icon) = 0;
    // A box with the question's buttons; returns the one pressed.
    virtual MessageAnswer ask(const MessageQuestion& question) = 0;
};
