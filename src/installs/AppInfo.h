#pragma once

#include "installs/Vdf.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Steam's cache of app data, appcache/appinfo.vdf: a header, then one entry per app, each holding a
// tree of binary KeyValues. Only the entry asked for is decoded; the others are stepped over by
// their sizes. All numbers are little-endian.
//
//   header   u32 magic      0x07564427 (v27), 0x07564428 (v28) or 0x07564429 (v29)
//            u32 universe
//            i64 offset of the key table, from the start of the file (v29 only)
//   entry    u32 app id     0 ends the entries
//            u32 size       of the rest of the entry, from the next field on
//            u32 info state, u32 last updated, u64 access token, 20 bytes SHA-1 of the text form,
//            u32 change number, 20 bytes SHA-1 of the binary form (v28 and later)
//            binary KeyValues to the end of the entry
//   key table (v29)   u32 count, then count NUL-terminated strings
//
// Binary KeyValues: pairs, each a type byte, a key and a value, ended by the byte 0x08. Keys are
// NUL-terminated strings, or in v29 a u32 index into the key table. Values by type: 0x00 a block
// of further pairs, 0x01 a NUL-terminated UTF-8 string, 0x02 an i32, 0x03 an f32, 0x04 a pointer
// and 0x06 a colour (four bytes each), 0x07 a u64, 0x0A an i64. The wide strings (0x05) and the
// other types Steam does not write here are refused.
namespace AppInfo {

// The app that carries the Steam Play manifests (appinfo/extended/compat_tools).
inline constexpr std::uint32_t SteamPlayManifests = 891390;

// Limits on what one entry may expand to: a hostile file cannot make the reader nest deeper than
// the text reader does, nor build more than these from keys shared through the v29 key table.
inline constexpr int MaxDepth = Vdf::MaxDepth;
inline constexpr std::size_t MaxNodes = std::size_t{1} << 18;
inline constexpr std::size_t MaxTextBytes = std::size_t{16} << 20;
inline constexpr std::size_t MaxKeys = std::size_t{1} << 20;

struct Result {
    // The entry's pairs as a block without key; numbers are given as decimal text.
    std::optional<Vdf::Node> app;
    std::string error; // why the file could not be read; empty when it was
    bool ok() const { return error.empty(); }
};

// The entry of appId in file. Nothing without an error when the file lists no such app; nothing
// with an error when the file is not an appinfo.vdf of a known version, or is cut short or
// inconsistent up to and including that entry. Never throws.
Result findApp(std::string_view file, std::uint32_t appId) noexcept;

} // namespace AppInfo
