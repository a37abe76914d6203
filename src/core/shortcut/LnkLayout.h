#pragma once

#include "core/shortcut/EncodeError.h"
#include "core/shortcut/LnkFile.h"

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <variant>

// The byte layout of a shortcut file: the header, the ID list, LinkInfo, the string data and the
// extra data blocks, in that order.
namespace Lnk {

struct ParseError {
    std::size_t offset = 0;
    std::string message;

    // "<message> (at byte 0x..)"
    std::string describe() const;
};

class ParseResult {
public:
    ParseResult(LnkFile link) : m_value(std::move(link)) {}
    ParseResult(ParseError error) : m_value(std::move(error)) {}

    bool ok() const { return std::holds_alternative<LnkFile>(m_value); }
    explicit operator bool() const { return ok(); }

    // Only when ok() / only when !ok(): anything else throws std::bad_variant_access.
    const LnkFile& value() const& { return std::get<LnkFile>(m_value); }
    LnkFile&& value() && { return std::get<LnkFile>(std::move(m_value)); }
    const ParseError& error() const { return std::get<ParseError>(m_value); }

private:
    std::variant<LnkFile, ParseError> m_value;
};

// Reads any bytes without trusting them: anything malformed, truncated or pointing past an end gives
// a ParseError. Bytes after the terminal block are ignored.
ParseResult parse(std::span<const std::uint8_t> bytes);

// Always writes strings as UTF-16LE with IsUnicode set. parse(serialize(m)) == m for every m that
// parse() produced. Throws EncodeError.
Bytes serialize(const LnkFile& link);

} // namespace Lnk
