#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A game Lutris runs with Wine, as its games table lists it.
struct LutrisGame {
    std::string directory;
    std::string configPath;
};

// The Wine games of a pga.db, with what a running Lutris has only in its write-ahead log. The files
// are copied into a private temporary folder and the copy is opened, so Lutris's own database is
// never locked, checkpointed or written, whatever state it is in. A missing file gives nothing; an
// unreadable or broken one nothing with a warning.
std::vector<LutrisGame> readLutrisGames(const std::filesystem::path& database);
