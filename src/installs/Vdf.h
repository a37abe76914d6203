#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Steam's text KeyValues files (libraryfolders.vdf, config.vdf, appmanifest_*.acf): pairs of a key
// and either a text or a block of further pairs in braces. Keys repeat and keep their order.
namespace Vdf {

struct Node {
    std::string key;
    std::string value;          // a text pair's value
    std::vector<Node> children; // a block's pairs
    bool isBlock = false;

    // The first pair of this block with that key, compared ignoring ASCII letter case as Steam
    // does ("Valve" and "valve" both occur); nothing for a text pair.
    const Node* child(std::string_view name) const;
    // The text at the end of a chain of keys, or nothing when a link is missing or is not a text.
    std::optional<std::string> text(std::initializer_list<std::string_view> keys) const;

    bool operator==(const Node&) const = default;
};

struct ParseError {
    std::size_t offset = 0;
    std::string message;
};

// Blocks nest no deeper than this; Steam's own files use five levels.
inline constexpr int MaxDepth = 64;

struct ParseResult {
    Node root; // a block without key holding the file's top-level pairs
    std::optional<ParseError> error;
    bool ok() const { return !error; }
};

// Quoted texts take the escapes \" \\ \n \t (any other backslash stays as written); unquoted texts
// end at white space, a quote or a brace; "//" starts a comment outside quotes. Any input gives a
// result or an error, never an exception.
ParseResult parse(std::string_view text) noexcept;

// The library folders a libraryfolders.vdf lists, in order: numbered blocks with a "path" in the
// current form, numbered texts holding the path in the older one.
std::vector<std::string> libraryPaths(const Node& root);

} // namespace Vdf
