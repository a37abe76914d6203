#pragma once

#include "core/shortcut/Bytes.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

namespace Lnk {

// Appends little-endian fields; patch32 fills in a size or offset once what it counts is written.
class ByteWriter {
public:
    void u8(std::uint8_t value) { m_bytes.push_back(value); }
    void u16(std::uint16_t value) {
        u8(static_cast<std::uint8_t>(value));
        u8(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value) {
        u16(static_cast<std::uint16_t>(value));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    void u64(std::uint64_t value) {
        u32(static_cast<std::uint32_t>(value));
        u32(static_cast<std::uint32_t>(value >> 32));
    }
    void bytes(std::span<const std::uint8_t> data) {
        m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    }
    void utf16(std::u16string_view text) {
        for (char16_t c : text)
            u16(c);
    }
    void zeros(std::size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }

    std::size_t size() const { return m_bytes.size(); }
    void patch32(std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            m_bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    Bytes take() { return std::move(m_bytes); }

private:
    Bytes m_bytes;
};

} // namespace Lnk
