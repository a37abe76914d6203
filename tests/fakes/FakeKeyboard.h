#pragma once

#include "platform/Keyboard.h"

#include <QStringList>

class FakeKeyboard : public Keyboard {
public:
    void type(const QString& text) override { typed << text; }
    QStringList typed;
};
