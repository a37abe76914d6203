#pragma once

#include "core/shortcut/LnkFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The shell item ID list: the target as the Windows shell names it, one item per step from My
// Computer down to the file.
namespace Lnk {

// The ID list Windows writes for a file: My Computer, the drive, one file-entry item per folder and
// one for the file. Throws EncodeError.
std::vector<ItemId> makeIdList(std::string_view windowsPath);

// The path an ID list leads to, when it is a plain drive path made of file-entry items.
std::optional<std::string> idListPath(const std::vector<ItemId>& items);

} // namespace Lnk
