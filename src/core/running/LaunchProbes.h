#pragma once

#include "core/GameFolder.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The variable in which the player names a wine command of their own for every install.
inline constexpr char PlayersWineVariable[] = "OXBRINDLE_WINE";

// What the player set for this program itself, in its environment: both win over any store.
struct PlayerWineChoice {
    std::string wine;   // PlayersWineVariable: a wine command of their own
    std::string prefix; // WINEPREFIX: a prefix of their own, which then stays in the environment

    bool operator==(const PlayerWineChoice&) const = default;
};

// Where the system's Wine was looked for, and what was found.
struct WineLookup {
    std::string wanted;                        // as named: "wine", or the player's own
    bool fromPlayer = false;                   // named by PlayersWineVariable
    std::optional<std::filesystem::path> path; // found and executable
    // The loader that wine is told to use, where the one it would pick cannot start on this kernel.
    std::optional<std::filesystem::path> loader;
};

// Whether a Wine can run the game, a 32-bit Windows program. Three things must hold: Wine has its
// 32-bit Windows-side libraries; and either the kernel runs 32-bit Linux programs (a Wine with a
// 32-bit Linux side starts one as its loader), or Wine is built in the new WoW64 mode, which runs
// 32-bit Windows code from its 64-bit side and needs no 32-bit Linux support at all.
enum class Wine32Bit {
    Runs,
    // No 32-bit Windows-side libraries: a 64-bit-only build, such as Debian's wine64 without wine32.
    NoWindowsSide,
    // The 32-bit libraries are there, but its 32-bit loader cannot start: this kernel refuses 32-bit
    // Linux programs (some kernels ship with their 32-bit emulation switched off).
    KernelRefuses,
    // Both: installing the 32-bit libraries (wine32) alone would give a loader the kernel refuses.
    NoWindowsSideAndKernelRefuses,
};

// What a Windows program's header says it runs on.
struct ProgramMachine {
    // The PE header's machine field (MachineI386 for 32-bit x86), or nothing when the file cannot be
    // read or is no Windows program.
    std::optional<std::uint16_t> machine;
    // Why the program is no file at all (a named pipe, a folder), which Wine would wait on for good.
    std::string notAFile;
};

inline constexpr std::uint16_t MachineI386 = 0x14c;

// The few facts of this machine that a launch plan depends on, asked as the plan needs them: the
// real ones look at the disk, the kernel and Wine's files; tests give answers of their own.
class LaunchProbes {
public:
    virtual ~LaunchProbes() = default;

    // What the player set in this program's environment.
    virtual PlayerWineChoice playersWineChoice() = 0;

    // What is at path, following links.
    virtual EntryKind kindAt(const std::string& path) = 0;
    virtual bool isExecutable(const std::string& path) = 0;
    // The name the folder stores the game program under, in any letter case; nothing when it has none.
    virtual std::optional<std::string> gameProgramIn(const GameFolder& folder) = 0;
    virtual ProgramMachine machineOf(const std::string& program) = 0;
    // The player's wine command (a path, or a name looked up in PATH), or `wine` from PATH where
    // playersWine is empty.
    virtual WineLookup lookUpWine(const std::string& playersWine) = 0;
    virtual Wine32Bit wine32Bit(const std::filesystem::path& wine) = 0;
};
