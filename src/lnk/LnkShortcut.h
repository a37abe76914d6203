#pragma once

#include "core/shortcut/LnkFile.h"
#include "platform/Shortcut.h"

#include <optional>
#include <string>
#include <utility>

// A shortcut stored as a .lnk file on the local disk.
class LnkShortcut final : public Shortcut {
public:
    // Reads the shortcut at path when a file is there. Throws ShortcutError.
    explicit LnkShortcut(std::string path);

    std::string path() const override { return m_path; }

    std::string targetPath() const override { return m_targetPath; }
    void setTargetPath(std::string windowsPath) override { m_targetPath = std::move(windowsPath); }

    std::string arguments() const override { return m_link.arguments.value_or(""); }
    void setArguments(std::string arguments) override;

    std::string workingDirectory() const override { return m_link.workingDir.value_or(""); }
    void setWorkingDirectory(std::string windowsPath) override;

    void save() override;
    void check() const override;

    // Everything the file holds, as last read or saved.
    const lnk::LnkFile& contents() const { return m_link; }

private:
    std::optional<std::string> linkFolder() const;
    void replaceFile(const lnk::Bytes& bytes) const;
    // The model with the target set, and its bytes. Throws ShortcutError.
    std::pair<lnk::LnkFile, lnk::Bytes> encoded() const;

    std::string m_path;
    lnk::LnkFile m_link;
    std::string m_targetPath;
};
