#pragma once

#include "core/GameProgram.h"
#include "core/running/LaunchProbes.h"

#include <map>
#include <set>
#include <string>

// Answers the launch's questions about files from a FileSystem (the real one on a test's own
// folders, usually), and those about Wine and programs as a test sets them: by default a Wine is
// found and runs 32-bit programs, and the game program is no Windows program it could tell.
class FakeLaunchProbes : public LaunchProbes {
public:
    explicit FakeLaunchProbes(FileSystem& files) : m_files(files) {}

    PlayerWineChoice playersWineChoice() override { return player; }
    EntryKind kindAt(const std::string& path) override {
        const auto known = kinds.find(path);
        return known != kinds.end() ? known->second : m_files.kindAt(path);
    }
    bool isExecutable(const std::string& path) override { return !notExecutable.contains(path); }
    std::optional<std::string> gameProgramIn(const GameFolder& folder) override {
        return GameProgram::storedNameIn(m_files, folder);
    }
    ProgramMachine machineOf(const std::string&) override { return machine; }
    WineLookup lookUpWine(const std::string& playersWine) override {
        WineLookup found = wine;
        found.fromPlayer = !playersWine.empty();
        if (found.fromPlayer)
            found.wanted = playersWine;
        return found;
    }
    Wine32Bit wine32Bit(const std::filesystem::path&) override { return runs32Bit; }

    PlayerWineChoice player;
    // What is at a path in place of what the file system says.
    std::map<std::string, EntryKind> kinds;
    // What looking Wine up finds; a path of nothing is no Wine installed.
    WineLookup wine{"wine", false, "/usr/bin/wine", std::nullopt};
    std::set<std::string> notExecutable;
    ProgramMachine machine;
    Wine32Bit runs32Bit = Wine32Bit::Runs;

private:
    FileSystem& m_files;
};
