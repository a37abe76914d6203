#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A game Lutris runs with Wine, as its games table lists it.
struct LutrisGame {
    std::string directory;
    std::string configPath;
};

// The Wine games of a pga.db. The file is read into memory first and opened there read-only, so
// Lutris's own database is never locked or written, whatever state it is in. A missing file gives
// nothing; an unreadable or broken one nothing with a warning.
std::vector<LutrisGame> readLutrisGames(const std::filesystem::path& database);
