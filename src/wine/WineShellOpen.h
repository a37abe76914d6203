#pragma once

#include "platform/ShellOpen.h"

#include <chrono>

// Opens files the way Wine's own shell does, through `wine start`. Before anything starts it checks
// what Wine would only report in its terminal output: that Wine is there, and that it can run the
// program a shortcut or .exe names.
class WineShellOpen final : public ShellOpen {
public:
    // How long a call waits for `start` to report whether it could open the file. `start` returns as
    // soon as the program is on its way: in about half a second while Wine runs, two to three seconds
    // when Wine must start first. Only a Wine that must create or update its prefix takes longer, and
    // then the open is taken as begun.
    explicit WineShellOpen(std::chrono::milliseconds startWait = std::chrono::milliseconds(5000));

    // Runs `wine start /d <Wine path of directory> file [parameters]` with directory as its working
    // folder: Wine looks a bare file name up there, and a shortcut's program starts there.
    void ShellExecute(std::uintptr_t ownerWindow, const std::string& operation, const std::string& file,
                      const std::optional<std::string>& parameters, const std::string& directory,
                      int showCommand) override;

private:
    std::chrono::milliseconds m_startWait;
};
