#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Windows drive paths such as "Z:\home\player\JK\jk.exe" (UTF-8), the only kind of target a
// shortcut written here points at.
namespace Lnk {

struct DrivePath {
    char drive; // upper case
    std::vector<std::string> components;
};

// Checks and tidies a drive path the way Windows resolves it: drive letter upper-cased, '/' taken as
// '\', empty and "." components dropped, ".." applied. Throws EncodeError for anything else, such
// as a relative or UNC path or a name with characters Windows forbids.
DrivePath splitDrivePath(std::string_view windowsPath);
std::string joinDrivePath(const DrivePath& path);
std::string normalizeDrivePath(std::string_view windowsPath);

// The path from linkFolder to target, ".\jk.exe" style; nothing when they are on different drives.
std::optional<std::string> makeRelativePath(std::string_view target, std::string_view linkFolder);

} // namespace Lnk
