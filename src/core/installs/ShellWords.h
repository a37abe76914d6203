#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A command line split into words as a POSIX shell splits them, without running a shell: quotes
// ('…' and "…") and backslashes only decide where words start and end. Nothing is expanded, so
// text whose meaning would depend on an expansion, a redirection or a second command is refused
// whole rather than passed on as it is written. Patterns (* ? [) stay as written, as a shell leaves
// a pattern that matches no file.
namespace ShellWords {

struct Word {
    std::string text;
    // How many of the first characters of text were written plainly, outside quotes and without a
    // backslash: a shell takes NAME=value as a variable only when NAME= is written so.
    std::size_t plainPrefix = 0;

    bool operator==(const Word&) const = default;
};

struct Split {
    std::optional<std::vector<Word>> words; // nothing when the text cannot be honoured
    std::string problem;                    // why, for the log
};

// An unquoted '#' at the start of a word begins a comment that runs to the end of the line.
Split split(std::string_view text);

// Only the words' texts; nothing when split() refuses the text, and then why in problem.
std::optional<std::vector<std::string>> texts(std::string_view text, std::string* problem = nullptr);

// Words written so that split() gives them back exactly, empty ones included; quoted only where
// they need it.
std::string quoted(const std::vector<std::string>& words);

} // namespace ShellWords
