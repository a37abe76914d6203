#pragma once

#include "platform/Shortcut.h"

#include <memory>
#include <string>

// Where shortcuts are opened: the game's jk.lnk on disk, or a fake in tests.
class ShortcutFiles {
public:
    virtual ~ShortcutFiles() = default;

    // Loads the shortcut at a path ending in ".lnk", or starts an empty one when no file is there.
    // Nothing is written until save(). Throws ShortcutError when the path does not end in ".lnk" or
    // when a file is there that cannot be read as a shortcut.
    virtual std::unique_ptr<Shortcut> open(const std::string& path) = 0;
};
