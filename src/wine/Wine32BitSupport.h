#pragma once

#include <filesystem>

// Whether a Wine can run the game, a 32-bit Windows program. Three things must hold: Wine has its
// 32-bit Windows-side libraries; and either the kernel runs 32-bit Linux programs (a Wine with a
// 32-bit Linux side starts one as its loader), or Wine is built in the new WoW64 mode, which runs
// 32-bit Windows code from its 64-bit side and needs no 32-bit Linux support at all.
namespace Wine32BitSupport {

enum class Finding {
    Runs,
    // No 32-bit Windows-side libraries: a 64-bit-only build, such as Debian's wine64 without wine32.
    NoWindowsSide,
    // The 32-bit libraries are there, but its 32-bit loader cannot start: this kernel refuses 32-bit
    // Linux programs (some kernels ship with their 32-bit emulation switched off).
    KernelRefuses,
    // Both: installing the 32-bit libraries (wine32) alone would give a loader the kernel refuses.
    NoWindowsSideAndKernelRefuses,
};

// Asks the kernel, by starting a tiny 32-bit x86 Linux program that only exits. About a
// millisecond.
bool kernelRuns32BitPrograms();

Finding of(const std::filesystem::path& wine, bool kernelRuns32Bit);
inline Finding of(const std::filesystem::path& wine) {
    return of(wine, kernelRuns32BitPrograms());
}

// A plain description for the player of why the 32-bit program programName cannot run on this Wine
// and what mends it; empty for Runs.
std::string explain(Finding finding, const std::string& programName, const std::filesystem::path& wine);

// Whether the file is a Linux program built for 64 bits: Debian's wine command is a script that
// picks the 32-bit loader whenever wine32 is installed, and a 32-bit loader is a 32-bit program.
bool is64BitLinuxProgram(const std::filesystem::path& program);

} // namespace Wine32BitSupport
