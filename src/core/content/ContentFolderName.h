#pragma once

#include <string>
#include <string_view>

// The names a mod or cog pack folder may take: the game runs on Windows (or Wine), so a name must be
// one Windows can open as a folder inside Mods/ or Cogs/.
namespace ContentFolderName {

// text made into such a name: control characters dropped, characters Windows forbids in names (the
// separators among them) and bytes that are not valid UTF-8 become '_', spaces and dots trimmed from
// both ends, and a device name such as "CON" or "com1.txt" given a '_'. Empty when nothing is left.
std::string safe(std::string_view text);

// Whether name is one safe() leaves as it is, and not empty.
bool isSafe(std::string_view name);

// Whether Windows, and the game under Wine, can have a file or folder of this name: none of its
// bytes a control character, and not a device name such as "NUL" or "com1.txt".
bool isUsableName(std::string_view name);

// The folder name Keep Both gives the number-th copy, from 2 on: "Name (2)".
std::string numbered(std::string_view name, int number);

// The name proposed for the content of an archive file: its file name without the archive
// extensions (".zip", ".tar.gz", a bare ".gob"), made safe. Empty when nothing safe is left.
std::string fromArchiveFileName(std::string_view fileName);

} // namespace ContentFolderName
