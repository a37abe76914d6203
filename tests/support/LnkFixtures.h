#pragma once

#include "core/shortcut/LnkFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TempDir;

// Shortcut bytes and models that the shortcut tests share.
namespace LnkFixtures {

using Lnk::Bytes;

// Builds bytes field by field, so fixtures spell out the file layout independently of our writer.
class ByteBuilder {
public:
    ByteBuilder& u8(std::uint8_t v) {
        m_bytes.push_back(v);
        return *this;
    }
    ByteBuilder& u16(std::uint16_t v) {
        return u8(static_cast<std::uint8_t>(v)).u8(static_cast<std::uint8_t>(v >> 8));
    }
    ByteBuilder& u32(std::uint32_t v) {
        return u16(static_cast<std::uint16_t>(v)).u16(static_cast<std::uint16_t>(v >> 16));
    }
    ByteBuilder& u64(std::uint64_t v) {
        return u32(static_cast<std::uint32_t>(v)).u32(static_cast<std::uint32_t>(v >> 32));
    }
    ByteBuilder& ansi(std::string_view text) {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    ByteBuilder& utf16(std::u16string_view text) {
        for (char16_t c : text)
            u16(c);
        return *this;
    }
    ByteBuilder& bytes(const Bytes& more) {
        m_bytes.insert(m_bytes.end(), more.begin(), more.end());
        return *this;
    }
    ByteBuilder& zeros(std::size_t n) {
        m_bytes.insert(m_bytes.end(), n, 0);
        return *this;
    }
    std::size_t size() const { return m_bytes.size(); }
    Bytes build() const { return m_bytes; }

private:
    Bytes m_bytes;
};

extern const Bytes ShellLinkClsid;
// The My Computer item as Windows writes it, without its size field.
extern const Bytes MyComputerItem;

// The 76-byte header with the given LinkFlags and a distinct value in every other field.
ByteBuilder header(std::uint32_t flags);

// A local-drive LinkInfo laid out by hand: 0x1C header, volume ID, ANSI path, empty suffix.
Bytes handLinkInfo(std::string_view ansiPath);

Bytes toBytes(const std::string& text);

// A path inside dir; unlike TempDir::file, it creates nothing.
std::string pathIn(const TempDir& dir, const std::string& name);

Bytes readFile(const std::string& path);
void writeFile(const std::string& path, const Bytes& bytes);

// Throws, with the parse error, when bytes do not parse.
Lnk::LnkFile parseOrFail(const Bytes& bytes);

// A shortcut as Windows might leave it after the player edited it: every user field set, plus the
// blocks Windows adds about its target (C:\Old\old.exe).
Lnk::LnkFile existingShortcut();

// existingShortcut() pointed at a non-ASCII target, with the Unicode form of LinkInfo that setTarget
// leaves out for such paths, so that the reader meets every part.
Lnk::LnkFile everyPart();

} // namespace LnkFixtures
