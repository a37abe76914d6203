#pragma once

#include "core/shortcut/LnkFile.h"

#include <optional>
#include <string>
#include <string_view>

// Where a shortcut leads. Target paths are Windows drive paths such as "Z:\home\player\JK\jk.exe".
namespace Lnk {

// The target of a link as Windows resolves it: LinkInfo first, then the ID list.
std::optional<std::string> targetPath(const LnkFile& link);

// Points the link at a new target: replaces the ID list, LinkInfo and relative path, and drops the
// extra blocks (and their flags) that described the old target. A path that is not plain ASCII gets
// no LinkInfo, since Wine would read only its ANSI copy (see the .cpp). Header facts about the target file
// (attributes, times, size) are kept only when the target stays the same. linkFolder, the Windows
// path of the folder holding the link, is needed for the relative path. Throws EncodeError.
void setTarget(LnkFile& link, std::string_view windowsPath, std::optional<std::string_view> linkFolder);

} // namespace Lnk
