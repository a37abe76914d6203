#pragma once

#include "core/PathText.h"

#include <QString>
#include <string>
#include <string_view>
#include <utility>

// The folder the game is installed in, as a Unix path in the bytes the disk names it by. It always
// ends in '/' unless empty (no folder chosen yet): every path in the folder is the folder followed by
// a name, so a folder without its '/' (a setting edited by hand) would put the shortcut and the cogs
// beside the folder instead of in it. Nothing else about the path is rewritten, so a stored folder
// reads back byte for byte; two spellings of one place ("/a/./b/", "/a//b/") compare unequal.
class GameFolder {
public:
    GameFolder() = default;
    explicit GameFolder(std::string path) : m_path(std::move(path)) {
        if (!m_path.empty() && !m_path.ends_with('/'))
            m_path += '/';
    }

    // The folder a text names, as the settings and the screen carry it.
    static GameFolder fromText(const QString& text) { return GameFolder(pathBytes(text)); }

    bool isEmpty() const { return m_path.empty(); }
    // Ends in '/', or is empty.
    const std::string& path() const { return m_path; }
    // As the settings store it and the windows show it.
    QString text() const { return pathText(m_path); }

    // The path of relative (a name, or names with '/' between them) inside the folder.
    std::string operator/(std::string_view relative) const {
        std::string path = m_path;
        path += relative;
        return path;
    }

    bool operator==(const GameFolder&) const = default;

private:
    std::string m_path;
};
