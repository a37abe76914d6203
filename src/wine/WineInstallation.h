#pragma once

#include "core/running/LaunchProbes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The files of a Wine installation, and where the system's one is: the player's own wine command
// (PlayersWineVariable), otherwise `wine` from PATH.
namespace WineInstallation {

// Looks the player's wine command up (a path, or a name looked up in PATH), or `wine` from PATH
// where playersWine is empty; pathVariable is PATH's value. No loader is set.
WineLookup find(const std::string& playersWine, const std::string& pathVariable);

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
// nothing when the file cannot be read or is not a PE program (MachineI386 for the game). Throws
// NotARegularFileError (linux/RegularFile.h) for a named pipe or anything else that is not a file, without
// waiting on it.
std::optional<std::uint16_t> peMachine(const std::filesystem::path& program);

} // namespace WineInstallation
