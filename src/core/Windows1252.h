#pragma once

#include <optional>

// Windows-1252, the ANSI code page of Western Windows: what shortcut files hold where they are not
// UTF-16, and what the players' old tools wrote readmes in. Bytes below 0x80 and from 0xA0 on are
// the Latin-1 characters of the same value; only 0x80 to 0x9F differ.
namespace Windows1252 {

// The character byte stands for. The five bytes the code page leaves undefined come back as the C1
// control of the same value, as Windows decodes them.
char16_t toUnicode(unsigned char byte);

// Whether the code page gives byte a character: false for those five.
bool defines(unsigned char byte);

// The byte that stands for c, as toUnicode reads it back; nothing where the code page has none.
std::optional<unsigned char> fromUnicode(char16_t c);

} // namespace Windows1252
