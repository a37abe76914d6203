#pragma once

#include "platform/SingleInstance.h"

class FakeSingleInstance : public SingleInstance {
public:
    bool anotherCopyRunning() override { return otherCopy; }
    bool otherCopy = false;
};
