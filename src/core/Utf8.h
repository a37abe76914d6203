#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// UTF-8 taken apart and put together one code point at a time, for the code that must decide itself
// what becomes of bytes that are not valid UTF-8 (QString would replace them silently).
namespace Utf8 {

struct Decoded {
    char32_t code;
    std::size_t length; // in bytes
};

// The code point that starts at text[at]; nothing where the bytes there are not valid UTF-8: a stray
// continuation byte, a cut-off sequence, an overlong form, a surrogate or a value past U+10FFFF.
std::optional<Decoded> decode(std::string_view text, std::size_t at);

// Appends code in UTF-8's byte form. Values past U+10FFFF, up to 0x1FFFFF, take the four-byte form
// too, which keeps their order: room for stand-ins that must sort after every character.
void append(std::string& out, char32_t code);

} // namespace Utf8
