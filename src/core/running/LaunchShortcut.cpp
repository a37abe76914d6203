#include "core/running/LaunchShortcut.h"

#include <algorithm>
#include <stdexcept>

std::string LaunchShortcut::arguments(const GameOptions& options, const std::string& mod) {
    if (std::any_of(mod.begin(), mod.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        throw std::invalid_argument("The mod folder \"" + mod +
                                    "\" has a name the game cannot use: it holds a control character.");
    const char* prefix = options.windowGui ? " -windowgui -path Mods\\"
                         : options.textLog ? " -devmode -verbose 2 -windowgui -path Mods\\"
                                           : " -path Mods\\";
    return prefix + mod;
}
