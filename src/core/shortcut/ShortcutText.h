#pragma once

#include "core/shortcut/Bytes.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Strings are UTF-8 on this side and UTF-16LE, or the ANSI code page taken as Windows-1252, in a
// shortcut file.
namespace Lnk {

// Unpaired surrogates, which Windows allows in names, become U+FFFD: still one UTF-16 unit, so a
// string keeps its length through a round trip.
std::string utf16ToUtf8(std::span<const std::uint8_t> bytes);

std::string ansiToUtf8(std::span<const std::uint8_t> bytes);

// Strict: overlong forms, surrogates and values past U+10FFFF throw EncodeError, since a path must
// not be written as something other than what the caller meant.
std::u16string utf8ToUtf16(std::string_view text);

// Windows-1252, with '?' for what it cannot hold, as WideCharToMultiByte writes by default.
Bytes utf16ToAnsi(std::u16string_view text);

bool isPlainAscii(std::string_view text);

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

// NUL-terminated strings inside a bounded structure: a missing NUL fails (ReadFailure) at fileOffset,
// naming the string as `what`.
std::string ansiZ(std::span<const std::uint8_t> area, std::size_t fileOffset, const char* what);
std::string utf16Z(std::span<const std::uint8_t> area, std::size_t fileOffset, const char* what);

} // namespace Lnk
