#pragma once

#include "linux/UniqueFd.h"

#include <cstddef>
#include <string>

// Where the start of the game writes its standard output and error: a file without a name, so that
// the game, which keeps writing there as long as it runs, never blocks on a reader that has gone,
// and nothing is left on disk once the last of its processes has ended. What the runtime, Proton,
// Wine or the game said last is read back from it when the start fails.
class StartOutput {
public:
    // Without a file (a temporary folder that cannot take one), get() is -1 and the start writes
    // where this program does.
    StartOutput();

    int get() const { return m_file.get(); }

    // The last lines written, at most lines of them, each cut to a readable length; empty lines and
    // trailing blanks dropped.
    std::string lastLines(std::size_t lines = 8) const;

private:
    UniqueFd m_file;
};
