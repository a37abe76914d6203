#pragma once

#include "core/running/WineChoice.h"
#include "linux/LinuxFileSystem.h"
#include "wine/WineLaunchProbes.h"

#include <gtest/gtest.h>
#include <string>

// The Wine a launch with no store's runner uses on this machine, and whether it runs the game's
// kind of program.
struct SystemWine {
    SystemWine() {
        LinuxFileSystem files;
        WineLaunchProbes probes(files);
        try {
            path = chooseWine({}, probes.playersWineChoice(), probes).wine;
        } catch (const std::exception& missing) {
            ADD_FAILURE() << missing.what();
        }
        finding = probes.wine32Bit(path);
        kernelRuns32Bit = probes.kernelRuns32Bit();
    }

    std::string reason() const {
        switch (finding) {
        case Wine32Bit::NoWindowsSide:
            return "it has no 32-bit Windows libraries (wine32 is not installed)";
        case Wine32Bit::NoWindowsSideAndKernelRefuses:
            return "it has no 32-bit Windows libraries (wine32 is not installed), and this kernel refuses "
                   "32-bit Linux programs, so set-up left it out";
        case Wine32Bit::KernelRefuses:
            return "the kernel refuses 32-bit Linux programs, so its 32-bit loader cannot start";
        case Wine32Bit::Runs:
            break;
        }
        return "it can";
    }

    std::filesystem::path path;
    Wine32Bit finding = Wine32Bit::NoWindowsSide;
    bool kernelRuns32Bit = true;
};
