#include "launch/LaunchShortcut.h"

#include "core/shortcut/WinePath.h"
#include "platform/ShellLink.h"

#include <filesystem>

std::unique_ptr<ShellLink> LaunchShortcut::prepare(ShellLinkFactory& links, const std::string& gameFolder,
                                                   const std::string& arguments) {
    std::unique_ptr<ShellLink> shortcut = links.open(gameFolder + FileName);
    // Wine resolves the target on its own, from wherever the shell runs: it must be absolute.
    shortcut->setTargetPath(WinePath::fromUnix(std::filesystem::absolute(gameFolder + GameProgram).string()));
    shortcut->setArguments(arguments);
    shortcut->check();
    return shortcut;
}

void LaunchShortcut::write(ShellLinkFactory& links, const std::string& gameFolder,
                           const std::string& arguments) {
    prepare(links, gameFolder, arguments)->save();
}
