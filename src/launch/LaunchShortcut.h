#pragma once

#include "platform/GameFolder.h"

#include <memory>
#include <string>

class Shortcut;
class ShortcutFiles;

// The shortcut that starts the game: jk.lnk in the game folder, pointing at the folder's jk.exe.
namespace LaunchShortcut {

inline constexpr char FileName[] = "jk.lnk";

// The game's options, chosen by the settings window's windowGuiBox and textLogBox; the mod name follows
// directly, so the game finds it below Mods\ of its working folder.
inline constexpr char WindowGuiPrefix[] = " -windowgui -path Mods\\";
inline constexpr char TextLogPrefix[] = " -devmode -verbose 2 -windowgui -path Mods\\";
inline constexpr char PlainPrefix[] = " -path Mods\\";

// Opens the shortcut in gameFolder, keeping what it holds, points it at
// the folder's program (jk.exe, or the Steam release's JediKnight.exe) as Wine names it, gives it
// arguments as they are, and checks that it can be saved so, writing nothing. Throws ShortcutError,
// or std::invalid_argument for a folder Wine cannot name.
std::unique_ptr<Shortcut> prepare(ShortcutFiles& shortcuts, const GameFolder& gameFolder,
                                  const std::string& program, const std::string& arguments);

// prepare, then save.
void write(ShortcutFiles& shortcuts, const GameFolder& gameFolder, const std::string& program,
           const std::string& arguments);

} // namespace LaunchShortcut
