#include "core/Windows1252.h"

#include <algorithm>
#include <array>

namespace Windows1252 {

namespace {

constexpr unsigned char HighStart = 0x80;
constexpr unsigned char HighEnd = 0xA0;

// 0x80 to 0x9F; an undefined byte holds its own value.
constexpr std::array<char16_t, HighEnd - HighStart> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isHigh(unsigned char byte) {
    return byte >= HighStart && byte < HighEnd;
}

} // namespace

char16_t toUnicode(unsigned char byte) {
    return isHigh(byte) ? High[byte - HighStart] : char16_t(byte);
}

bool defines(unsigned char byte) {
    return !isHigh(byte) || High[byte - HighStart] != byte;
}

std::optional<unsigned char> fromUnicode(char16_t c) {
    if (c < HighStart || (c >= HighEnd && c <= 0xFF))
        return static_cast<unsigned char>(c);
    const auto* found = std::find(High.begin(), High.end(), c);
    if (found == High.end())
        return std::nullopt;
    return static_cast<unsigned char>(HighStart + (found - High.begin()));
}

} // namespace Windows1252
