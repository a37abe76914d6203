#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

// Why the shell could not even begin to open a file. what() is a plain description for the player,
// with a hint on how to mend it where there is one.
class ShellOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The shell's open request, as a double click in a file manager makes it.
class ShellOpen {
public:
    virtual ~ShellOpen() = default;

    // Opens file, a bare name looked up in directory, with directory as the working folder of what
    // it starts, and returns without waiting for it. Throws ShellOpenError when nothing could be
    // started: no shell to open with, a program the shell cannot run, or a file it cannot open.
    virtual void ShellExecute(std::uintptr_t ownerWindow, const std::string& operation,
                              const std::string& file, const std::optional<std::string>& parameters,
                              const std::string& directory, int showCommand) = 0;
};
