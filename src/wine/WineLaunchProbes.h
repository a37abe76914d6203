#pragma once

#include "core/running/LaunchProbes.h"

#include <optional>
#include <string>

class FileSystem;

// What of this program's environment the probes answer from.
struct WineEnvironment {
    PlayerWineChoice player; // PlayersWineVariable and WINEPREFIX
    std::string path;        // PATH
    // Whether the kernel runs 32-bit Linux programs; nothing: the kernel is asked when first needed.
    std::optional<bool> kernelRuns32Bit;

    static WineEnvironment current();
};

// The launch's questions answered from this machine: the disk through files, Wine's own files, and
// the kernel, asked once whether it runs 32-bit programs.
class WineLaunchProbes final : public LaunchProbes {
public:
    explicit WineLaunchProbes(FileSystem& files, WineEnvironment environment = WineEnvironment::current());

    PlayerWineChoice playersWineChoice() override;
    EntryKind kindAt(const std::string& path) override;
    bool isExecutable(const std::string& path) override;
    std::optional<std::string> gameProgramIn(const GameFolder& folder) override;
    ProgramMachine machineOf(const std::string& program) override;
    // With the 64-bit loader where the kernel refuses 32-bit programs and the wine command found
    // would pick its 32-bit one.
    WineLookup lookUpWine(const std::string& playersWine) override;
    Wine32Bit wine32Bit(const std::filesystem::path& wine) override;

    bool kernelRuns32Bit();

private:
    FileSystem& m_files;
    WineEnvironment m_environment;
};
