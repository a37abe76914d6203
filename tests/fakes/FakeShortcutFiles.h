#pragma once

#include "platform/ShortcutFiles.h"

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Shortcuts kept in memory, with every save recorded. Behaves like LnkShortcutFiles as far as
// callers can tell (ShortcutFilesContractTest runs the same cases on both): a path must end in
// ".lnk", a missing shortcut opens empty, save needs a target and UTF-8 text and keeps what was not changed,
// and nothing is stored before save. Unlike the real one it does not check that the paths are Windows paths.
struct FakeShortcut {
    std::string targetPath;
    std::string arguments;
    std::string workingDirectory;
    bool operator==(const FakeShortcut&) const = default;
};

struct FakeShortcutSave {
    std::string path;
    FakeShortcut shortcut;
    bool operator==(const FakeShortcutSave&) const = default;
};

class FakeShortcutFiles : public ShortcutFiles {
public:
    // A shortcut that is already "on disk" before the code under test runs.
    void putShortcut(const std::string& path, FakeShortcut shortcut) {
        m_state->stored[path] = std::move(shortcut);
    }

    std::optional<FakeShortcut> shortcutAt(const std::string& path) const {
        const auto found = m_state->stored.find(path);
        if (found == m_state->stored.end())
            return std::nullopt;
        return found->second;
    }

    // Every successful save, oldest first.
    const std::vector<FakeShortcutSave>& saves() const { return m_state->saves; }

    // Every path passed to open, including the ones that failed.
    const std::vector<std::string>& createdPaths() const { return m_state->created; }

    // Makes every later open, or every later save, throw ShortcutError with this reason,
    // until cleared with std::nullopt.
    void setCreateFailure(std::optional<std::string> reason) { m_state->createFailure = std::move(reason); }
    void setSaveFailure(std::optional<std::string> reason) { m_state->saveFailure = std::move(reason); }

    std::unique_ptr<Shortcut> open(const std::string& path) override {
        m_state->created.push_back(path);
        if (m_state->createFailure)
            throw ShortcutError(path, *m_state->createFailure);
        if (path.size() < 4 || !endsWithLnkIgnoringCase(path))
            throw ShortcutError(path, "a shortcut's name must end in \".lnk\"");
        return std::make_unique<OpenShortcut>(m_state, path, shortcutAt(path).value_or(FakeShortcut{}));
    }

private:
    struct State {
        std::map<std::string, FakeShortcut> stored;
        std::vector<FakeShortcutSave> saves;
        std::vector<std::string> created;
        std::optional<std::string> createFailure;
        std::optional<std::string> saveFailure;
    };

    // Shares the fake's state, so a shortcut may outlive the fake that opened it.
    class OpenShortcut : public Shortcut {
    public:
        OpenShortcut(std::shared_ptr<State> state, std::string path, FakeShortcut fields)
            : m_state(std::move(state)), m_path(std::move(path)), m_fields(std::move(fields)) {}

        std::string path() const override { return m_path; }
        std::string targetPath() const override { return m_fields.targetPath; }
        void setTargetPath(std::string windowsPath) override { m_fields.targetPath = std::move(windowsPath); }
        std::string arguments() const override { return m_fields.arguments; }
        void setArguments(std::string arguments) override { m_fields.arguments = std::move(arguments); }
        std::string workingDirectory() const override { return m_fields.workingDirectory; }
        void setWorkingDirectory(std::string windowsPath) override {
            m_fields.workingDirectory = std::move(windowsPath);
        }

        void save() override {
            check();
            if (m_state->saveFailure)
                throw ShortcutError(m_path, *m_state->saveFailure);
            m_state->stored[m_path] = m_fields;
            m_state->saves.push_back(FakeShortcutSave{m_path, m_fields});
        }

        void check() const override {
            if (m_fields.targetPath.empty())
                throw ShortcutError(m_path, "cannot save the shortcut: it has no target path");
            for (const std::string* text :
                 {&m_fields.targetPath, &m_fields.arguments, &m_fields.workingDirectory}) {
                if (!isUtf8(*text))
                    throw ShortcutError(m_path, "cannot save the shortcut: text is not valid UTF-8: \"" +
                                                    *text + "\"");
            }
        }

    private:
        std::shared_ptr<State> m_state;
        std::string m_path;
        FakeShortcut m_fields;
    };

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

    std::shared_ptr<State> m_state = std::make_shared<State>();
};
