#pragma once

#include <string>

// The shortcut that starts the game: jk.lnk in the game folder, pointing at the folder's game program
// with the game's arguments.
namespace LaunchShortcut {

inline constexpr char FileName[] = "jk.lnk";

// The game's own options, as the settings window's switches choose them.
struct GameOptions {
    bool windowGui = false;
    bool textLog = false; // not even looked at while windowGui is on

    bool operator==(const GameOptions&) const = default;
};

// The shortcut's arguments for the chosen options and mod (a folder under Mods/, empty for none).
// The mod name follows the options directly, so the game finds it below Mods\ of its working
// folder. Throws std::invalid_argument for a mod name holding a control character, which would end
// or split the game's command line.
std::string arguments(const GameOptions& options, const std::string& mod);

} // namespace LaunchShortcut
