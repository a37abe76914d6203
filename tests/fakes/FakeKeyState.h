#pragma once

#include "platform/KeyState.h"

class FakeKeyState : public KeyState {
public:
    bool f2Pressed() override {
        ++queries;
        return f2;
    }
    bool f2 = false;
    int queries = 0;
};
