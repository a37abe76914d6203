#pragma once

#include <stdexcept>
#include <string>

// Why a shortcut could not be opened or saved. what() reads "<path>: <reason>", ready for a message
// box.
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

// One shortcut file, opened through ShortcutFiles: change what you need, then save. Paths inside the
// shortcut are Windows paths such as "Z:\home\player\JK\jk.exe"; all text is UTF-8. Setters never
// fail; save() reports what is wrong.
class Shortcut {
public:
    virtual ~Shortcut() = default;

    // The shortcut file's own (Unix) path, as given to open.
    virtual std::string path() const = 0;

    // Empty when the shortcut has no target this program can read.
    virtual std::string targetPath() const = 0;
    virtual void setTargetPath(std::string windowsPath) = 0;

    virtual std::string arguments() const = 0;
    virtual void setArguments(std::string arguments) = 0;

    virtual std::string workingDirectory() const = 0;
    virtual void setWorkingDirectory(std::string windowsPath) = 0;

    // Writes the shortcut, replacing the file in one step, and keeps every field that was not
    // changed. Needs a target. Throws ShortcutError.
    virtual void save() = 0;

    // Throws the ShortcutError that save would throw for the fields as they are (no target, text a
    // shortcut cannot hold), writing nothing. Only what the disk says is left for save to find.
    virtual void check() const = 0;
};
