#include "launch/LaunchShortcut.h"

#include "core/shortcut/WinePath.h"

#include <filesystem>

ShortcutLaunch LaunchShortcut::launchOf(const GameFolder& gameFolder, const std::string& program,
                                        const std::string& arguments) {
    // Wine resolves the target on its own, from wherever the shell runs: it must be absolute.
    return {WinePath::fromUnix(std::filesystem::absolute(gameFolder / program).string()), arguments};
}
