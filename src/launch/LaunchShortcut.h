#pragma once

#include "core/GameFolder.h"
#include "platform/ShortcutFiles.h"

#include <string>

// The shortcut that starts the game: jk.lnk in the game folder, pointing at the folder's jk.exe.
namespace LaunchShortcut {

inline constexpr char FileName[] = "jk.lnk";

// The game's options, chosen by the settings window's windowGuiBox and textLogBox; the mod name follows
// directly, so the game finds it below Mods\ of its working folder.
inline constexpr char WindowGuiPrefix[] = " -windowgui -path Mods\\";
inline constexpr char TextLogPrefix[] = " -devmode -verbose 2 -windowgui -path Mods\\";
inline constexpr char PlainPrefix[] = " -path Mods\\";

// The shortcut's path in gameFolder.
inline std::string pathIn(const GameFolder& gameFolder) {
    return gameFolder / FileName;
}

// What the shortcut in gameFolder starts: the folder's program (jk.exe, or the Steam release's
// JediKnight.exe) as Wine names it, with arguments as they are. Throws std::invalid_argument for a
// folder Wine cannot name.
ShortcutLaunch launchOf(const GameFolder& gameFolder, const std::string& program,
                        const std::string& arguments);

} // namespace LaunchShortcut
