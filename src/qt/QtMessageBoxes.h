#pragma once

#include "platform/MessageBoxes.h"

class QtMessageBoxes : public MessageBoxes {
public:
    void show(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) override;
    MessageAnswer ask(QWidget* parent, const MessageQuestion& question) override;
};
