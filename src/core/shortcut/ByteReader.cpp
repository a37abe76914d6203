#include "core/shortcut/ByteReader.h"

#include <utility>

namespace Lnk {

void fail(std::size_t offset, std::string message) {
    throw ReadFailure{offset, std::move(message)};
}

std::span<const std::uint8_t> ByteReader::take(std::size_t count, const char* what) {
    if (count > remaining())
        fail(m_pos, std::string(what) + " (" + hex(count) + " bytes) runs past the end of the file, " +
                        hex(remaining()) + " bytes are left");
    const auto out = m_bytes.subspan(m_pos, count);
    m_pos += count;
    return out;
}

} // namespace Lnk
