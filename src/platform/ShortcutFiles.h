#pragma once

#include <stdexcept>
#include <string>

// Why a shortcut could not be checked or written. what() reads "<path>: <reason>", ready for a
// message box.
class ShortcutError : public std::runtime_error {
public:
    ShortcutError(const std::string& path, const std::string& reason)
        : std::runtime_error(path + ": " + reason), m_path(path), m_reason(reason) {}

    const std::string& path() const { return m_path; }
    const std::string& reason() const { return m_reason; }

private:
    std::string m_path;
    std::string m_reason;
};

// What a shortcut is to start. Paths are Windows paths such as "Z:\home\player\JK\jk.exe"; all text
// is UTF-8.
struct ShortcutLaunch {
    std::string target;
    std::string arguments; // empty: none

    bool operator==(const ShortcutLaunch&) const = default;
};

// The game's shortcut files, jk.lnk on disk or a fake in tests. Each path must end in ".lnk", in any
// letter case.
class ShortcutFiles {
public:
    virtual ~ShortcutFiles() = default;

    // Throws the ShortcutError that write would throw for launch (a path without ".lnk", a file there
    // that cannot be read as a shortcut, no target, text a shortcut cannot hold), writing nothing.
    // Only what the disk says when the file is replaced is left for write to find.
    virtual void check(const std::string& path, const ShortcutLaunch& launch) = 0;

    // Points the shortcut at path at launch, a new one where no file is there, and replaces the file
    // in one step. Every other field of a shortcut already there stays: the player's working folder,
    // icon, window state and the like. Throws ShortcutError.
    virtual void write(const std::string& path, const ShortcutLaunch& launch) = 0;
};
