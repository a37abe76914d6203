#pragma once

#include "platform/ProgramEnd.h"

#include <optional>

class FakeProgramEnd : public ProgramEnd {
public:
    void end(int exitCode) override { code = exitCode; }
    std::optional<int> code;
};
