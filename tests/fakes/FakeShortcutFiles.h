#pragma once

#include "platform/ShortcutFiles.h"

#include <QString>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const ShortcutLaunch& launch, std::ostream* out) {
    *out << '"' << launch.target << "\" \"" << launch.arguments << '"';
}

struct FakeShortcutSave {
    std::string path;
    ShortcutLaunch shortcut;
    bool operator==(const FakeShortcutSave&) const = default;
};

// Shortcuts kept in memory, with every write recorded. Behaves like LnkShortcutFiles as far as
// callers can tell (ShortcutFilesContractTest runs the same cases on both): a path must end in
// ".lnk", a write needs a target and UTF-8 text, and a check writes nothing. Unlike the real one it
// does not check that the paths are Windows paths.
class FakeShortcutFiles : public ShortcutFiles {
public:
    void check(const std::string& path, const ShortcutLaunch& launch) override {
        m_touched.push_back(path);
        if (m_unreadable)
            throw ShortcutError(path, *m_unreadable);
        if (path.size() < 4 || !endsWithLnkIgnoringCase(path))
            throw ShortcutError(path, "a shortcut's name must end in \".lnk\"");
        if (launch.target.empty())
            throw ShortcutError(path, "cannot save the shortcut: it has no target path");
        for (const std::string* text : {&launch.target, &launch.arguments}) {
            if (!isUtf8(*text))
                throw ShortcutError(path,
                                    "cannot save the shortcut: text is not valid UTF-8: \"" + *text + "\"");
        }
    }

    void write(const std::string& path, const ShortcutLaunch& launch) override {
        check(path, launch);
        if (m_writeFailure)
            throw ShortcutError(path, *m_writeFailure);
        m_stored[path] = launch;
        m_saves.push_back({path, launch});
    }

    std::optional<ShortcutLaunch> shortcutAt(const std::string& path) const {
        const auto found = m_stored.find(path);
        if (found == m_stored.end())
            return std::nullopt;
        return found->second;
    }

    // Every successful write, oldest first.
    const std::vector<FakeShortcutSave>& saves() const { return m_saves; }

    // Every path checked or written, the failed ones included.
    const std::vector<std::string>& touchedPaths() const { return m_touched; }

    // Makes every later check and write throw ShortcutError with this reason, as for a file that
    // cannot be read as a shortcut, or every later write alone, as for a disk that refuses it; until
    // cleared with std::nullopt.
    void setUnreadable(std::optional<std::string> reason) { m_unreadable = std::move(reason); }
    void setWriteFailure(std::optional<std::string> reason) { m_writeFailure = std::move(reason); }

private:
    // Strict enough for a fake: what Qt would have to replace is not UTF-8.
    static bool isUtf8(const std::string& text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdString() == text;
    }

    static bool endsWithLnkIgnoringCase(const std::string& path) {
        std::string tail = path.substr(path.size() - 4);
        for (char& c : tail)
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        return tail == ".lnk";
    }

    std::map<std::string, ShortcutLaunch> m_stored;
    std::vector<FakeShortcutSave> m_saves;
    std::vector<std::string> m_touched;
    std::optional<std::string> m_unreadable;
    std::optional<std::string> m_writeFailure;
};
