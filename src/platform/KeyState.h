#pragma once

// The system-wide state of the F2 key, whichever program has the keyboard focus.
class KeyState {
public:
    virtual ~KeyState() = default;
    // True when F2 is down now or went down since the previous call, so a short tap between two
    // calls is not lost.
    virtual bool f2Pressed() = 0;
};
