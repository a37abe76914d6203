#pragma once

#include <string_view>

// The folders of a game folder this program reads and writes, spelled as the game's installer and
// its players' tools make them. A game folder from Windows may hold them in another letter case,
// which the file system matches.
namespace GameFolderNames {

// Where mods go, a folder each; the game is started with one of them as its path.
inline constexpr char Mods[] = "Mods";
// Where cog packs go, a folder each; the ticked ones are copied into CogFolder.
inline constexpr char Cogs[] = "Cogs";
// The game's own data; the game reads loose cogs from CogFolder inside it.
inline constexpr char Resource[] = "Resource";
inline constexpr char CogFolder[] = "Resource/Cog";
static_assert(std::string_view(CogFolder).starts_with(std::string_view(Resource)) &&
              CogFolder[std::string_view(Resource).size()] == '/');

} // namespace GameFolderNames
