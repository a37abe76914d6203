#pragma once

#include "platform/MessageBoxes.h"

#include <functional>
#include <vector>

class FakeMessageBoxes : public MessageBoxes {
public:
    struct Shown {
        QString text;
        QString title;
        MessageIcon icon;
    };

    void show(const QString& text, const QString& title, MessageIcon icon) override {
        shown.push_back({text, title, icon});
        if (whileOpen)
            whileOpen();
    }

    std::vector<Shown> shown;
    // Runs while the box would be on screen, to look at the program in that moment.
    std::function<void()> whileOpen;
};
