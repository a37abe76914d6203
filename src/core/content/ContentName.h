#pragma once

#include <string_view>

// Whether name can be the folder of a mod or cog pack: one path part the game, Wine and Windows
// all take as it is. Not empty, no control characters, no '/' or '\\', and no space or dot at either
// end (which Windows strips, so the game would look for another folder; "." and ".." fall here).
bool isContentName(std::string_view name);
