#pragma once

#include <string>
#include <string_view>

namespace WinePath {

// The Windows path under which Wine shows an absolute Unix path, through drive Z: (which Wine maps
// to "/"): "/home/a/JK/jk.exe" gives "Z:\home\a\JK\jk.exe". Repeated and "." components are
// dropped; ".." is kept, since Windows applies it by itself. Throws std::invalid_argument for a
// relative path, and for a name Wine could show only under a mangled short name: one holding a
// backslash or a character Windows forbids in names.
std::string fromUnix(std::string_view unixPath);

} // namespace WinePath
