#include "core/shortcut/ShortcutText.h"

#include "core/Utf8.h"
#include "core/Windows1252.h"
#include "core/shortcut/ByteReader.h"
#include "core/shortcut/EncodeError.h"

#include <algorithm>

namespace Lnk {

std::string utf16ToUtf8(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        char32_t c = le16(&bytes[2 * i]);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units) {
            const char32_t low = le16(&bytes[2 * i + 2]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                Utf8::append(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        Utf8::append(out, c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
    }
    return out;
}

std::string ansiToUtf8(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::uint8_t b : bytes)
        Utf8::append(out, Windows1252::toUnicode(b));
    return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    auto bad = [&text]() -> EncodeError {
        return EncodeError("text is not valid UTF-8: \"" + std::string(text) + "\"");
    };
    while (i < text.size()) {
        const auto decoded = Utf8::decode(text, i);
        if (!decoded)
            throw bad();
        const char32_t c = decoded->code;
        if (c >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += decoded->length;
    }
    return out;
}

Bytes utf16ToAnsi(std::u16string_view text) {
    Bytes out;
    out.reserve(text.size());
    for (char16_t c : text)
        out.push_back(Windows1252::fromUnicode(c).value_or('?'));
    return out;
}

bool isPlainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string ansiZ(std::span<const std::uint8_t> area, std::size_t fileOffset, const char* what) {
    const auto end = std::find(area.begin(), area.end(), 0);
    if (end == area.end())
        fail(fileOffset, std::string(what) + " has no terminating NUL inside its structure");
    return ansiToUtf8(area.first(static_cast<std::size_t>(end - area.begin())));
}

std::string utf16Z(std::span<const std::uint8_t> area, std::size_t fileOffset, const char* what) {
    for (std::size_t i = 0; i + 1 < area.size(); i += 2) {
        if (area[i] == 0 && area[i + 1] == 0)
            return utf16ToUtf8(area.first(i));
    }
    fail(fileOffset, std::string(what) + " has no terminating NUL inside its structure");
}

} // namespace Lnk
