#pragma once

#include "installs/HomeFolders.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

// A player's home folder holding the files the game stores leave behind, built by each test in a
// fresh folder. Its name has a space and a non-ASCII letter, as real home folders can.
class StoreHome {
public:
    StoreHome();

    HomeFolders folders() const;
    // Below the home folder (an absolute path is taken as it is).
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return m_home / relative; }
    std::filesystem::path file(const std::filesystem::path& path, const std::string& content = "x") const;

    // The game's program in folder; returns its path.
    std::filesystem::path game(const std::filesystem::path& folder,
                               const std::string& program = "JK.EXE") const;
    // A Proton build's Wine and wineserver below folder (files/ or the older dist/); returns the Wine.
    std::filesystem::path proton(const std::filesystem::path& folder,
                                 const std::string& build = "files") const;

    // A program of a Steam tool: a shell script that may be run, below folder.
    std::filesystem::path script(const std::filesystem::path& path, const std::string& text) const;
    // A tool's toolmanifest.vdf in folder with that command line and, unless empty, required app.
    void toolManifest(const std::filesystem::path& folder, const std::string& commandLine,
                      const std::string& requiredApp = {}) const;
    // The Steam Linux Runtime (sniper, app 1628350) installed in library as Steam installs it, its
    // entry point the script given; returns the entry point.
    std::filesystem::path steamRuntime(const std::filesystem::path& library,
                                       const std::string& entryPoint) const;

    // Steam: the game installed in a library with its app manifest; returns the program.
    std::filesystem::path steamGame(const std::filesystem::path& library,
                                    const std::string& installDir = "Star Wars Jedi Knight") const;

    // Heroic: the games of installed.json as (appName, install_path, platform).
    struct HeroicGame {
        std::string appName;
        std::filesystem::path installPath;
        std::string platform = "windows";
    };
    void heroicInstalled(const std::filesystem::path& heroic, const std::vector<HeroicGame>& games) const;
    // GamesConfig/<appName>.json with the given prefix and Wine (type "wine" or "proton").
    void heroicConfig(const std::filesystem::path& heroic, const std::string& appName,
                      const std::filesystem::path& prefix, const std::filesystem::path& bin,
                      const std::string& type) const;

    // Lutris: a pga.db with a games table of these rows, in write-ahead-log mode if asked.
    struct LutrisGame {
        std::string runner;
        std::filesystem::path directory;
        std::string configPath;
    };
    void lutrisDatabase(const std::filesystem::path& database, const std::vector<LutrisGame>& games,
                        bool writeAheadLog = false) const;

    // A connection to a pga.db as a running Lutris holds it. In write-ahead-log mode what it writes
    // stays in pga.db-wal while it is open: closing the last connection moves it into pga.db.
    class LutrisConnection {
    public:
        LutrisConnection(const StoreHome& home, const std::filesystem::path& database, bool writeAheadLog);
        ~LutrisConnection();
        LutrisConnection(const LutrisConnection&) = delete;
        LutrisConnection& operator=(const LutrisConnection&) = delete;

        void add(const LutrisGame& game);

    private:
        sqlite3* m_db = nullptr;
    };

private:
    TempDir m_dir;
    std::filesystem::path m_home;
};
