#include "launch/LaunchShortcut.h"

#include "core/shortcut/WinePath.h"
#include "platform/ShortcutFiles.h"

#include <filesystem>

std::unique_ptr<Shortcut> LaunchShortcut::prepare(ShortcutFiles& shortcuts, const GameFolder& gameFolder,
                                                  const std::string& program, const std::string& arguments) {
    std::unique_ptr<Shortcut> shortcut = shortcuts.open(gameFolder / FileName);
    // Wine resolves the target on its own, from wherever the shell runs: it must be absolute.
    shortcut->setTargetPath(WinePath::fromUnix(std::filesystem::absolute(gameFolder / program).string()));
    shortcut->setArguments(arguments);
    shortcut->check();
    return shortcut;
}

void LaunchShortcut::write(ShortcutFiles& shortcuts, const GameFolder& gameFolder, const std::string& program,
                           const std::string& arguments) {
    prepare(shortcuts, gameFolder, program, arguments)->save();
}
