#include "core/installs/ShellWords.h"

namespace ShellWords {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// Characters that, unquoted, make the shell do more than split words: run other commands, redirect,
// expand variables and commands. Inside double quotes only the expansions are left.
constexpr std::string_view Operators = ";&|<>()";
constexpr std::string_view Expansions = "$`";

// What a word may hold and still be written without quotes; '#' and '~' only count at its start,
// but are left out entirely for simplicity.
constexpr std::string_view PlainCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_@%+=:,./-";

class Splitter {
public:
    explicit Splitter(std::string_view text) : m_text(text) {}

    Split run() {
        std::vector<Word> words;
        while (skipBlanks()) {
            if (peek() == '#') {
                skipComment();
                continue;
            }
            if (peek() == '~')
                return refuse("a leading ~ would be expanded to a home folder");
            Word word;
            if (!readWord(word))
                return refuse(m_problem);
            words.push_back(std::move(word));
        }
        return {std::move(words), {}};
    }

private:
    bool atEnd() const { return m_at >= m_text.size(); }
    char peek() const { return m_text[m_at]; }

    static Split refuse(std::string problem) { return {std::nullopt, std::move(problem)}; }

    bool fail(std::string problem) {
        m_problem = std::move(problem);
        return false;
    }

    // Whether a word follows.
    bool skipBlanks() {
        while (!atEnd() && isBlank(peek()))
            ++m_at;
        return !atEnd();
    }

    void skipComment() {
        while (!atEnd() && peek() != '\n')
            ++m_at;
    }

    bool readWord(Word& word) {
        bool plain = true;
        const auto add = [&](char c, bool plainly) {
            plain = plain && plainly;
            word.text += c;
            if (plain)
                word.plainPrefix = word.text.size();
        };
        while (!atEnd() && !isBlank(peek())) {
            const char c = m_text[m_at++];
            // Even an empty pair of quotes ends what was written plainly.
            if (c == '\'' || c == '"')
                plain = false;
            if (c == '\'') {
                if (!readSingleQuoted(add))
                    return false;
            } else if (c == '"') {
                if (!readDoubleQuoted(add))
                    return false;
            } else if (c == '\\') {
                readEscaped(add);
            } else if (Operators.find(c) != std::string_view::npos) {
                return fail(std::string("'") + c + "' would need a shell");
            } else if (Expansions.find(c) != std::string_view::npos) {
                return fail(std::string("'") + c + "' would be expanded by a shell");
            } else {
                add(c, true);
            }
        }
        return true;
    }

    // After a backslash outside quotes: the next character as written; a line break continues
    // the line, and a backslash at the very end stays.
    template <typename Add> void readEscaped(const Add& add) {
        if (atEnd())
            add('\\', false);
        else if (peek() == '\n')
            ++m_at;
        else
            add(m_text[m_at++], false);
    }

    template <typename Add> bool readSingleQuoted(const Add& add) {
        while (!atEnd()) {
            const char c = m_text[m_at++];
            if (c == '\'')
                return true;
            add(c, false);
        }
        return fail("a ' quote is not closed");
    }

    // Inside double quotes a backslash escapes only what would otherwise be special there.
    template <typename Add> bool readDoubleQuoted(const Add& add) {
        while (!atEnd()) {
            const char c = m_text[m_at++];
            if (c == '"')
                return true;
            if (Expansions.find(c) != std::string_view::npos)
                return fail(std::string("'") + c + "' would be expanded by a shell");
            if (c == '\\' && !atEnd() &&
                std::string_view("$`\"\\\n").find(peek()) != std::string_view::npos) {
                const char escaped = m_text[m_at++];
                if (escaped != '\n')
                    add(escaped, false);
                continue;
            }
            add(c, false);
        }
        return fail("a \" quote is not closed");
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::string m_problem;
};

} // namespace

Split split(std::string_view text) {
    return Splitter(text).run();
}

std::optional<std::vector<std::string>> texts(std::string_view text, std::string* problem) {
    Split result = split(text);
    if (!result.words) {
        if (problem)
            *problem = std::move(result.problem);
        return std::nullopt;
    }
    std::vector<std::string> words;
    words.reserve(result.words->size());
    for (Word& word : *result.words)
        words.push_back(std::move(word.text));
    return words;
}

std::string quoted(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty())
            text += ' ';
        if (!word.empty() && word.find_first_not_of(PlainCharacters) == std::string::npos) {
            text += word;
            continue;
        }
        // Inside single quotes nothing is special but the quote itself, which is closed, escaped
        // and opened again.
        text += '\'';
        for (char c : word) {
            if (c == '\'')
                text += "'\\''";
            else
                text += c;
        }
        text += '\'';
    }
    return text;
}

} // namespace ShellWords
