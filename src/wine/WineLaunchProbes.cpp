#include "wine/WineLaunchProbes.h"

#include "core/GameProgram.h"
#include "linux/RegularFile.h"
#include "wine/Wine32BitSupport.h"
#include "wine/WineInstallation.h"

#include <cstdlib>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The 64-bit loader that belongs to a wine command: beside it, or in Debian's lib/wine, where the
// wine command is a script that picks a loader.
std::optional<fs::path> wine64Of(const fs::path& wine) {
    std::error_code error;
    const fs::path real = fs::canonical(wine, error);
    for (const fs::path& candidate : {wine.parent_path() / "wine64", real.parent_path() / "wine64",
                                      real.parent_path().parent_path() / "lib/wine/wine64"}) {
        if (!candidate.empty() && isExecutableFile(candidate.string()))
            return candidate;
    }
    return std::nullopt;
}

} // namespace

WineEnvironment WineEnvironment::current() {
    // Without PATH, the shell's own default.
    const char* path = std::getenv("PATH");
    return {{variable(PlayersWineVariable), variable("WINEPREFIX")},
            path ? path : "/usr/local/bin:/usr/bin:/bin",
            std::nullopt};
}

WineLaunchProbes::WineLaunchProbes(FileSystem& files, WineEnvironment environment)
    : m_files(files), m_environment(std::move(environment)) {}

PlayerWineChoice WineLaunchProbes::playersWineChoice() {
    return m_environment.player;
}

EntryKind WineLaunchProbes::kindAt(const std::string& path) {
    return m_files.kindAt(path);
}

bool WineLaunchProbes::isExecutable(const std::string& path) {
    return isExecutableFile(path);
}

std::optional<std::string> WineLaunchProbes::gameProgramIn(const GameFolder& folder) {
    return GameProgram::storedNameIn(m_files, folder);
}

ProgramMachine WineLaunchProbes::machineOf(const std::string& program) {
    try {
        return {WineInstallation::peMachine(program), {}};
    } catch (const NotARegularFileError& notAFile) {
        return {std::nullopt, notAFile.what()};
    }
}

WineLookup WineLaunchProbes::lookUpWine(const std::string& playersWine) {
    WineLookup lookup = WineInstallation::find(playersWine, m_environment.path);
    // A wine command that prefers a 32-bit loader the kernel cannot start would fail even 64-bit
    // programs.
    if (lookup.path && !kernelRuns32Bit() && !Wine32BitSupport::is64BitLinuxProgram(*lookup.path))
        lookup.loader = wine64Of(*lookup.path);
    return lookup;
}

Wine32Bit WineLaunchProbes::wine32Bit(const fs::path& wine) {
    return Wine32BitSupport::of(wine, kernelRuns32Bit());
}

bool WineLaunchProbes::kernelRuns32Bit() {
    if (!m_environment.kernelRuns32Bit)
        m_environment.kernelRuns32Bit = Wine32BitSupport::kernelRuns32BitPrograms();
    return *m_environment.kernelRuns32Bit;
}
