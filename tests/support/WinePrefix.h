#pragma once

#include "support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// A Wine prefix for one test program, in a temporary folder. Creating one takes Wine about 15 s, so a
// test program makes one (shared()) and reuses it, calling stopWine() between cases so that no
// window of an earlier case is left.
class WinePrefix {
public:
    // Creates the prefix and points this process's WINEPREFIX at it (with Mono and Gecko skipped and
    // Wine's debug output off), so that every Wine started from here on, also by a program under test,
    // uses it.
    WinePrefix();
    ~WinePrefix();
    WinePrefix(const WinePrefix&) = delete;
    WinePrefix& operator=(const WinePrefix&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // Ends every Wine process of the prefix and waits until its wineserver has gone.
    void stopWine() const;

    static WinePrefix& shared();

private:
    TempDir m_home;
    std::filesystem::path m_path;
};

// One line of the stand-in game's standin.log: "<process> <event>: <detail>".
struct StandinEvent {
    std::string process;
    std::string event;
    std::string detail;
};

// A game folder with the stand-in game (tools/StandinGame.cpp) as jk.exe, which logs to standin.log
// in its working folder.
class StandinGameFolder {
public:
    // A folder named relative inside a fresh temporary folder, holding the given build of the stand-in.
    explicit StandinGameFolder(const std::string& relative = "JK",
                               const std::string& standin = OXB_STANDIN_GAME);
    // The given build of the stand-in as program in folder, an existing game folder such as a store's.
    StandinGameFolder(const std::filesystem::path& folder, const std::string& program,
                      const std::string& standin);

    // The folder as the program holds a game folder: absolute, ending in '/'.
    std::string folder() const { return m_folder.string() + "/"; }

    // Writes jk.lnk with our own shortcut writer: target the Wine path of the program, these arguments.
    void writeShortcut(const std::string& arguments) const;

    std::vector<StandinEvent> log() const;
    // The events of one kind in log order, optionally of one process only.
    std::vector<StandinEvent> events(const std::string& event, const std::string& process = {}) const;
    // Waits until at least count events of that kind were logged; false when the time ran out.
    bool waitForEvents(const std::string& event, std::size_t count,
                       std::chrono::milliseconds timeout = std::chrono::seconds(15)) const;

private:
    TempDir m_root;
    std::filesystem::path m_folder;
    std::string m_program = "jk.exe";
};
