#pragma once

#include <memory>
#include <stdexcept>
#include <string>

// Why a shortcut could not be opened or saved. what() reads "<path>: <reason>", ready for a message
// box.
class ShellLinkError : public std::runtime_error {
public:
    ShellLinkError(const std::string& path, const std::string& reason)
        : std::runtime_error(path + ": " + reason), m_path(path), m_reason(reason) {}

    const std::string& path() const { return m_path; }
    const std::string& reason() const { return m_reason; }

private:
    std::string m_path;
    std::string m_reason;
};

// A Windows shortcut, modelled on the Windows Script Host shortcut object: open it, change what you
// need, Save. Paths inside the link are Windows paths such as "Z:\home\player\JK\jk.exe"; all text
// is UTF-8. Setters never fail; Save reports what is wrong.
class ShellLink {
public:
    virtual ~ShellLink() = default;

    // The shortcut file's own (Unix) path, as given to open.
    virtual std::string fullName() const = 0;

    // Empty when the link has no target this program can read.
    virtual std::string targetPath() const = 0;
    virtual void setTargetPath(std::string windowsPath) = 0;

    virtual std::string arguments() const = 0;
    virtual void setArguments(std::string arguments) = 0;

    virtual std::string workingDirectory() const = 0;
    virtual void setWorkingDirectory(std::string windowsPath) = 0;

    // Writes the shortcut, replacing the file in one step, and keeps every field that was not
    // changed. Needs a target. Throws ShellLinkError.
    virtual void save() = 0;

    // Throws the ShellLinkError that save would throw for the fields as they are (no target, text a
    // shortcut cannot hold), writing nothing. Only what the disk says is left for save to find.
    virtual void check() const = 0;
};

class ShellLinkFactory {
public:
    virtual ~ShellLinkFactory() = default;

    // Loads the shortcut at a path ending in ".lnk", or starts an empty one when no file is there.
    // Nothing is written until Save. Throws ShellLinkError when the path does not end in ".lnk" or
    // when a file is there that cannot be read as a shortcut.
    virtual std::unique_ptr<ShellLink> open(const std::string& path) = 0;
};
