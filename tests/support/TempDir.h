#pragma once

#include <filesystem>
#include <string>

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir();
    // Made in parent instead of the system's temporary folder.
    explicit TempDir(const std::filesystem::path& parent);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The folder as the program writes a game folder: absolute, ending in '/'.
    std::string folder() const { return m_path.string() + "/"; }

    // Creates a file (and its folders) below the folder; returns its full path.
    std::filesystem::path file(const std::string& relative, const std::string& content = "x") const;
    std::filesystem::path folder(const std::string& relative) const;

    // Opens everything below to every user, for checks that run unprivileged.
    void shareWithEveryone() const;

private:
    std::filesystem::path m_path;
};

#include <functional>

// Runs check in a child process that has given up root, so that permission failures can be tested
// also where the tests run as root. Returns what check returned; a crash or a failed switch is false.
bool runUnprivileged(const std::function<bool()>& check);
