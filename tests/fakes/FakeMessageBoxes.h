#pragma once

#include "platform/MessageBoxes.h"

#include <functional>
#include <vector>

class FakeMessageBoxes : public MessageBoxes {
public:
    // One box, whether shown or asked; a shown box offers OK alone.
    struct Shown {
        QString text;
        QString title;
        MessageIcon icon;
        QString details;
        // The window the box is modal to.
        QWidget* parent = nullptr;
        std::vector<MessageAnswer> answers{MessageAnswer::Ok};
    };

    void show(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) override {
        shown.push_back({text, title, icon, {}, parent, {MessageAnswer::Ok}});
        if (whileOpen)
            whileOpen();
    }

    MessageAnswer ask(QWidget* parent, const MessageQuestion& question) override {
        shown.push_back(
            {question.text, question.title, question.icon, question.details, parent, question.answers});
        if (whileOpen)
            whileOpen();
        return answer ? answer(shown.back()) : question.answers.front();
    }

    std::vector<Shown> shown;
    // Runs while the box would be on screen, to look at the program in that moment.
    std::function<void()> whileOpen;
    // The button pressed in each asked box; without it the player closes the box.
    std::function<MessageAnswer(const Shown&)> answer;
};
