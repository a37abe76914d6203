#pragma once

#include "platform/ProgramEnd.h"

#include <cstdio>
#include <cstdlib>

// Ends the process on the spot, as the program's two ending paths and an uncaught failure demand.
// Every setting is already on disk by then, and the X server drops the windows with the connection.
class ProcessEnd : public ProgramEnd {
public:
    [[noreturn]] void end(int exitCode) override {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
};
