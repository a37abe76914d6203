#pragma once

#include <QString>

// Types text into whatever window has the keyboard focus, in any program.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Returns once the display has delivered the keystrokes. Characters the current keyboard layout
    // cannot produce are left out.
    virtual void type(const QString& text) = 0;
};
