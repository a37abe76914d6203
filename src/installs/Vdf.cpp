#include "installs/Vdf.h"

#include <new>
#include <utility>

namespace Vdf {
namespace {

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

struct Failure {
    ParseError error;
};

class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    // Reads pairs into block until its closing brace, or until the end at the top level.
    void readPairs(Node& block, int depth) {
        for (;;) {
            skipSpaceAndComments();
            if (atEnd()) {
                if (depth > 0)
                    fail("a block is not closed");
                return;
            }
            if (peek() == '}') {
                if (depth == 0)
                    fail("a closing brace without a block");
                ++m_at;
                return;
            }
            if (peek() == '{')
                fail("a block without a key");
            Node pair;
            pair.key = readText();
            skipSpaceAndComments();
            if (atEnd())
                fail("a key without a value");
            if (peek() == '}')
                fail("a key without a value");
            if (peek() == '{') {
                if (depth + 1 > MaxDepth)
                    fail("blocks nested too deep");
                ++m_at;
                pair.isBlock = true;
                readPairs(pair, depth + 1);
            } else {
                pair.value = readText();
            }
            block.children.push_back(std::move(pair));
        }
    }

private:
    bool atEnd() const { return m_at >= m_text.size(); }
    char peek() const { return m_text[m_at]; }

    [[noreturn]] void fail(std::string message) const { throw Failure{{m_at, std::move(message)}}; }

    void skipSpaceAndComments() {
        while (!atEnd()) {
            if (isSpace(peek())) {
                ++m_at;
            } else if (m_text.substr(m_at, 2) == "//") {
                const auto end = m_text.find('\n', m_at);
                m_at = end == std::string_view::npos ? m_text.size() : end + 1;
            } else {
                return;
            }
        }
    }

    std::string readText() { return peek() == '"' ? readQuoted() : readUnquoted(); }

    std::string readQuoted() {
        const std::size_t start = m_at++;
        std::string text;
        while (!atEnd()) {
            const char c = m_text[m_at++];
            if (c == '"')
                return text;
            if (c != '\\' || atEnd()) {
                text += c;
                continue;
            }
            const char escaped = m_text[m_at++];
            switch (escaped) {
            case '"':
            case '\\':
                text += escaped;
                break;
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            default:
                text += '\\';
                text += escaped;
            }
        }
        m_at = start;
        fail("a quoted text is not closed");
    }

    std::string readUnquoted() {
        const std::size_t start = m_at;
        while (!atEnd() && !isSpace(peek()) && peek() != '"' && peek() != '{' && peek() != '}')
            ++m_at;
        return std::string(m_text.substr(start, m_at - start));
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

bool isNumber(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

const Node* Node::child(std::string_view name) const {
    for (const Node& pair : children) {
        if (equalIgnoringAsciiCase(pair.key, name))
            return &pair;
    }
    return nullptr;
}

std::optional<std::string> Node::text(std::initializer_list<std::string_view> keys) const {
    const Node* node = this;
    for (std::string_view name : keys) {
        node = node->child(name);
        if (!node)
            return std::nullopt;
    }
    if (node->isBlock)
        return std::nullopt;
    return node->value;
}

ParseResult parse(std::string_view text) noexcept {
    ParseResult result;
    result.root.isBlock = true;
    try {
        Parser(text).readPairs(result.root, 0);
    } catch (Failure& failure) {
        result.root = Node{};
        result.error = std::move(failure.error);
    } catch (const std::bad_alloc&) {
        result.root = Node{};
        result.error = ParseError{0, "out of memory"};
    }
    return result;
}

std::vector<std::string> libraryPaths(const Node& root) {
    std::vector<std::string> paths;
    const Node* folders = root.child("libraryfolders");
    if (!folders || !folders->isBlock)
        return paths;
    for (const Node& entry : folders->children) {
        if (!isNumber(entry.key))
            continue;
        if (!entry.isBlock)
            paths.push_back(entry.value);
        else if (auto path = entry.text({"path"}))
            paths.push_back(*path);
    }
    return paths;
}

} // namespace Vdf
