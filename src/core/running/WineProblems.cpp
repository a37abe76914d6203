#include "core/running/WineProblems.h"

std::string missingSteamTool(const std::string& tool) {
    return "The game cannot be started: " + tool +
           ", which Steam runs the game through, is not there or cannot be run.\n\nStart the "
           "game once from Steam so that it installs its tools again, or set " +
           PlayersWineVariable + " to the wine command to use.";
}

std::string protonPrefixMissing(Store store, const std::filesystem::path& prefix) {
    const bool steam = store == Store::Steam;
    return "The game cannot be started: " + std::string(steam ? "Steam" : "Proton") +
           " has not set up the game's Proton prefix (" + prefix.string() +
           ") yet.\n\nStart the game once from " + (steam ? "Steam" : "its launcher") +
           ", then start it here again.";
}

std::string missingWine(const WineLookup& lookup) {
    if (lookup.fromPlayer)
        return "The game cannot be started: the Wine named in " + std::string(PlayersWineVariable) + ", \"" +
               lookup.wanted + "\", is not a program that can be run.\n\nSet " + PlayersWineVariable +
               " to the path of a wine command (for example /opt/wine-stable/bin/wine), or unset it "
               "to use the wine found in PATH.";
    return "The game cannot be started: Wine is not installed (no \"wine\" command was found in "
           "PATH).\n\nInstall Wine (on Debian: apt-get install wine), or set " +
           std::string(PlayersWineVariable) + " to the path of the wine command to use.";
}

std::string missingStoresWine(const std::filesystem::path& wine) {
    return "The game cannot be started: the Wine this install runs with, " + wine.string() +
           ", is not there any more.\n\nStart the game once from its store so that it installs its "
           "Wine again, pick the game folder again, or set " +
           PlayersWineVariable + " to the wine command to use.";
}

std::string cannotRun32Bit(Wine32Bit finding, const std::string& programName,
                           const std::filesystem::path& wine) {
    switch (finding) {
    case Wine32Bit::Runs:
        return {};
    case Wine32Bit::NoWindowsSide:
        return "The game cannot be started: " + programName +
               " is a 32-bit Windows program, and this Wine (" + wine.string() +
               ") can run only 64-bit programs.\n\nInstall 32-bit Wine. On Debian, as root:\n"
               "dpkg --add-architecture i386 && apt-get update && apt-get install wine32";
    case Wine32Bit::KernelRefuses:
        return "The game cannot be started: " + programName +
               " is a 32-bit Windows program, and this Wine (" + wine.string() +
               ") runs those with a 32-bit Linux program, which this system's kernel refuses to start: its "
               "32-bit support is switched off.\n\nTurn on 32-bit support in the kernel (most distributions "
               "have it on; some kernels need the boot option ia32_emulation=1), or use a Wine built in the "
               "new WoW64 mode, which needs none.";
    case Wine32Bit::NoWindowsSideAndKernelRefuses:
        return "The game cannot be started: " + programName +
               " is a 32-bit Windows program, and this Wine (" + wine.string() +
               ") can run only 64-bit programs. Installing 32-bit Wine would not mend it here: it runs those "
               "with a 32-bit Linux program, which this system's kernel refuses to start, as its 32-bit "
               "support is switched off.\n\nUse a Wine built in the new WoW64 mode, which needs no 32-bit "
               "support in the kernel; or turn that support on (some kernels need the boot option "
               "ia32_emulation=1) and then install 32-bit Wine.";
    }
    return {};
}
