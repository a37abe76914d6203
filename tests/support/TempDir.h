#pragma once

#include <filesystem>
#include <string>

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The folder as the program writes a game folder: absolute, ending in '/'.
    std::string folder() const { return m_path.string() + "/"; }

    // Creates a file (and its folders) below the folder; returns its full path.
    std::filesystem::path file(const std::string& relative, const std::string& content = "x") const;
    std::filesystem::path folder(const std::string& relative) const;

private:
    std::filesystem::path m_path;
};
