#pragma once

#include "core/shortcut/Bytes.h"

#include <cstddef>
#include <span>
#include <string>

namespace Lnk {

// Reading stops at the first problem; this carries it up to parse(), which turns it into a
// ParseError. The offset is a file offset.
struct ReadFailure {
    std::size_t offset;
    std::string message;
};

[[noreturn]] void fail(std::size_t offset, std::string message);

// Takes fields one after the other from bytes it does not trust: asking for more than is left fails
// with the field's name and place.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t position() const { return m_pos; }
    std::size_t remaining() const { return m_bytes.size() - m_pos; }

    std::span<const std::uint8_t> take(std::size_t count, const char* what);
    std::uint16_t u16(const char* what) { return le16(take(2, what).data()); }
    std::uint32_t u32(const char* what) { return le32(take(4, what).data()); }
    std::uint64_t u64(const char* what) {
        const auto p = take(8, what).data();
        return le32(p) | (static_cast<std::uint64_t>(le32(p + 4)) << 32);
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

} // namespace Lnk
