#pragma once

// Ends the program at once: nothing after the current handler runs.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void end(int exitCode) = 0;
};
