#pragma once

#include <QString>

enum class MessageIcon { None, Critical, Question, Exclamation, Information };

// Modal message boxes with an OK button; returns once the player has closed the box.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void show(const QString& text, const QString& title, MessageIcon icon) = 0;
};
