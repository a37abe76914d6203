#pragma once

#include "lnk/LnkShortcut.h"
#include "platform/ShortcutFiles.h"

#include <memory>

// Shortcuts stored as .lnk files on the local disk.
class LnkShortcutFiles final : public ShortcutFiles {
public:
    std::unique_ptr<Shortcut> open(const std::string& path) override {
        return std::make_unique<LnkShortcut>(path);
    }
};
