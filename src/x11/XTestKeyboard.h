#pragma once

#include "platform/Keyboard.h"

struct _XDisplay;

// Types through the XTest extension, so the focused window sees ordinary key presses (Wine turns
// them into the characters a Windows program expects). Each character uses a key the current layout
// already has, with Shift where the layout puts the character on the shifted level.
class XTestKeyboard : public Keyboard {
public:
    XTestKeyboard();
    ~XTestKeyboard() override;
    XTestKeyboard(const XTestKeyboard&) = delete;
    XTestKeyboard& operator=(const XTestKeyboard&) = delete;

    void type(const QString& text) override;
    bool available() { return display() != nullptr; }

private:
    _XDisplay* display();

    _XDisplay* m_display = nullptr;
    bool m_opened = false;
};
