#pragma once

#include "core/shortcut/LnkFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Lnk {

// The size of the oldest LinkInfo header, without the Unicode offsets; no LinkInfo is smaller.
inline constexpr std::uint32_t LinkInfoMinimumHeader = 0x1C;

// Decodes the LinkInfo structure in raw, which starts at file offset base; a malformed one fails
// with a ReadFailure.
LinkInfo decodeLinkInfo(Bytes raw, std::size_t base);

// A LinkInfo for a file on a fixed drive. Adds the Unicode copy of the path when it is not plain
// ASCII, since the ANSI copy then cannot hold it exactly. (setTarget writes one only for plain ASCII
// paths.) Throws EncodeError.
LinkInfo makeLinkInfo(std::string_view windowsPath);

} // namespace Lnk
