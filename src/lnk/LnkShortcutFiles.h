#pragma once

#include "platform/ShortcutFiles.h"

#include <optional>
#include <string>

// Shortcuts stored as .lnk files on the local disk.
class LnkShortcutFiles final : public ShortcutFiles {
public:
    void check(const std::string& path, const ShortcutLaunch& launch) override;
    void write(const std::string& path, const ShortcutLaunch& launch) override;

    // The target of the shortcut at path, nothing when no file is there or the shortcut has no target
    // this program can read. Throws ShortcutError as check does for a file that is no shortcut.
    static std::optional<std::string> targetOf(const std::string& path);
};
