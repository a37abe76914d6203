#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The system's Wine: the program named in the environment variable OXBRINDLE_WINE (a path, or a
// name looked up in PATH), otherwise `wine` from PATH. chooseWine (WineCommand.h) decides whether it
// or an install's own Wine runs the game, and with which prefix; the checks below serve either.
namespace WineInstallation {

inline constexpr const char* EnvironmentVariable = "OXBRINDLE_WINE";

// Where Wine was looked for, and what was found: an absolute path of an executable file, or nothing.
struct Lookup {
    std::string wanted;                        // as named: "wine", or the variable's value
    bool fromVariable = false;                 // named by OXBRINDLE_WINE
    std::optional<std::filesystem::path> path; // found and executable
};

// Looks Wine up now, from the environment of this process.
Lookup find();
// The same from the given values; an empty variable counts as unset.
Lookup find(const char* variable, const char* pathVariable);

// A plain description of a failed lookup and how to mend it, for a message box.
std::string describeMissing(const Lookup& lookup);

// Whether this Wine installation can run 32-bit Windows programs. Wine needs its 32-bit Windows-side
// system libraries for that (the i386-windows folder holding ntdll.dll, which Debian's wine32 and
// every 32-bit capable build ship); a 64-bit-only build has none, and then wine only reports that
// it cannot start the program while still exiting 0. They are looked for in the lib folders of the
// installation that wine belongs to.
bool runs32BitPrograms(const std::filesystem::path& wine);

// Whether part (a path such as "wine/i386-unix") is in one of the lib folders of the installation
// that wine belongs to.
bool hasLibraryPart(const std::filesystem::path& wine, const std::filesystem::path& part);

// The machine field of a Windows program's PE header (0x14c for 32-bit x86, 0x8664 for x86-64), or
// nothing when the file cannot be read or is not a PE program. Throws NotARegularFileError
// (linux/RegularFile.h) for a named pipe or anything else that is not a file, without waiting on it.
std::optional<std::uint16_t> peMachine(const std::filesystem::path& program);

inline constexpr std::uint16_t MachineI386 = 0x14c;

} // namespace WineInstallation
