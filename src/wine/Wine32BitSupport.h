#pragma once

#include "core/running/LaunchProbes.h"

#include <filesystem>

// Whether a Wine can run the game, a 32-bit Windows program (see Wine32Bit).
namespace Wine32BitSupport {

// Asks the kernel, by starting a tiny 32-bit x86 Linux program that only exits. About a
// millisecond.
bool kernelRuns32BitPrograms();

Wine32Bit of(const std::filesystem::path& wine, bool kernelRuns32Bit);

// Whether the file is a Linux program built for 64 bits: Debian's wine command is a script that
// picks the 32-bit loader whenever wine32 is installed, and a 32-bit loader is a 32-bit program.
bool is64BitLinuxProgram(const std::filesystem::path& program);

} // namespace Wine32BitSupport
