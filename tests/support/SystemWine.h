#pragma once

#include "wine/Wine32BitSupport.h"
#include "wine/WineCommand.h"

#include <gtest/gtest.h>
#include <string>

// The Wine a launch with no store's runner uses on this machine, and whether it runs the game's
// kind of program.
struct SystemWine {
    SystemWine() {
        const WineEnvironment environment = WineEnvironment::current();
        const WineChoice choice = chooseWine({}, environment);
        EXPECT_TRUE(choice.command) << choice.missing;
        if (choice.command)
            path = choice.command->wine;
        finding = Wine32BitSupport::of(path, environment.kernelRuns32Bit);
        kernelRuns32Bit = environment.kernelRuns32Bit;
    }

    std::string reason() const {
        switch (finding) {
        case Wine32BitSupport::Finding::NoWindowsSide:
            return "it has no 32-bit Windows libraries (wine32 is not installed)";
        case Wine32BitSupport::Finding::NoWindowsSideAndKernelRefuses:
            return "it has no 32-bit Windows libraries (wine32 is not installed), and this kernel refuses "
                   "32-bit Linux programs, so set-up left it out";
        case Wine32BitSupport::Finding::KernelRefuses:
            return "the kernel refuses 32-bit Linux programs, so its 32-bit loader cannot start";
        case Wine32BitSupport::Finding::Runs:
            break;
        }
        return "it can";
    }

    std::filesystem::path path;
    Wine32BitSupport::Finding finding = Wine32BitSupport::Finding::NoWindowsSide;
    bool kernelRuns32Bit = true;
};
