#pragma once

#include "core/shortcut/LnkFile.h"
#include "platform/ShellLink.h"

#include <optional>
#include <string>
#include <utility>

// Shortcuts stored as .lnk files on the local disk.
class LnkShellLinkFactory final : public ShellLinkFactory {
public:
    std::unique_ptr<ShellLink> open(const std::string& path) override;
};

class LnkShellLink final : public ShellLink {
public:
    // Reads the shortcut at path when a file is there. Throws ShellLinkError.
    explicit LnkShellLink(std::string path);

    std::string fullName() const override { return m_path; }

    std::string targetPath() const override { return m_targetPath; }
    void setTargetPath(std::string windowsPath) override { m_targetPath = std::move(windowsPath); }

    std::string arguments() const override { return m_link.arguments.value_or(""); }
    void setArguments(std::string arguments) override;

    std::string workingDirectory() const override { return m_link.workingDir.value_or(""); }
    void setWorkingDirectory(std::string windowsPath) override;

    void save() override;
    void check() const override;

    // Everything the file holds, as last read or saved.
    const lnk::LnkFile& link() const { return m_link; }

private:
    std::optional<std::string> linkFolder() const;
    // The model with the target set, and its bytes. Throws ShellLinkError.
    std::pair<lnk::LnkFile, lnk::Bytes> encoded() const;

    std::string m_path;
    lnk::LnkFile m_link;
    std::string m_targetPath;
};
