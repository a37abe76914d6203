#pragma once

#include "platform/MessageBoxes.h"

class QtMessageBoxes : public MessageBoxes {
public:
    void show(const QString& text, const QString& title, MessageIcon icon) override;
    MessageAnswer ask(const MessageQuestion& question) override;
};
