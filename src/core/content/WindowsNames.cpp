#include "core/content/WindowsNames.h"

#include "core/Utf8.h"

#include <QChar>
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Decodes UTF-8 and folds case. An invalid byte becomes a value no real character has, so it only
// matches the same byte.
std::u32string folded(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead < 0x80) {
            // Most names are plain ASCII; folding them here keeps long listings cheap.
            out.push_back(lead >= 'A' && lead <= 'Z' ? lead + ('a' - 'A') : lead);
            ++i;
            continue;
        }
        const auto decoded = Utf8::decode(text, i);
        if (!decoded) {
            out.push_back(0x110000 + lead);
            ++i;
            continue;
        }
        out.push_back(QChar::toCaseFolded(decoded->code));
        i += decoded->length;
    }
    return out;
}

bool matchFolded(const std::u32string& name, const std::u32string& pattern) {
    // Iterative wildcard match with single-star backtracking: linear in practice, never exponential.
    std::size_t n = 0, p = 0, starP = std::u32string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u32string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

} // namespace

namespace WindowsNames {

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a == b || folded(a) == folded(b);
}

std::string caseKey(std::string_view name) {
    std::string key;
    caseKeyInto(name, key);
    return key;
}

void caseKeyInto(std::string_view name, std::string& key) {
    // Keys are built for every name of long listings: plain ASCII names, the usual case, are only
    // lowered.
    key.assign(name);
    bool ascii = true;
    for (char& c : key) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte >= 0x80) {
            ascii = false;
            break;
        }
        if (byte >= 'A' && byte <= 'Z')
            c = static_cast<char>(byte + ('a' - 'A'));
    }
    if (ascii)
        return;
    // Otherwise the folded characters in UTF-8's byte form, which keeps their order, the stand-ins for
    // invalid bytes included.
    key.clear();
    for (const char32_t code : folded(name))
        Utf8::append(key, code);
}

bool matchesPattern(std::string_view name, std::string_view pattern) {
    return matchFolded(folded(name), folded(pattern));
}

void sortAsListed(std::vector<std::string>& names) {
    // NTFS keeps a folder's names in the order of their upper-case forms, so the characters between
    // Z and a ([ \ ] ^ _ `) come after the letters: "DarkTide" before "Dark_Tide". Keys are lower
    // case, so their letters are weighed as their upper-case forms.
    const auto weight = [](char c) {
        const auto byte = static_cast<std::uint8_t>(c);
        return static_cast<char>(byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte);
    };
    // Each name's key is made once, weights and all, rather than at each of the twenty or so
    // comparisons a name takes part in when a hundred thousand mods are sorted at startup. The keys
    // sort the names' indices, and the names move to their places after: a copy of the names beside
    // the keys would raise the program's peak memory.
    std::vector<std::pair<std::string, std::uint32_t>> keyed;
    keyed.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string key = caseKey(names[i]);
        std::transform(key.begin(), key.end(), key.begin(), weight);
        keyed.emplace_back(std::move(key), static_cast<std::uint32_t>(i));
    }
    // Byte by byte, as unsigned values, as the weights are.
    std::sort(keyed.begin(), keyed.end(), [&names](const auto& a, const auto& b) {
        const int order = a.first.compare(b.first);
        return order != 0 ? order < 0 : names[a.second] < names[b.second];
    });
    std::vector<std::uint32_t> from(names.size());
    std::transform(keyed.begin(), keyed.end(), from.begin(), [](const auto& entry) { return entry.second; });
    keyed = {};
    // Each cycle of the permutation in turn; a place done is marked as taking from itself.
    for (std::size_t start = 0; start < names.size(); ++start) {
        if (from[start] == start)
            continue;
        std::string first = std::move(names[start]);
        std::size_t at = start;
        while (from[at] != start) {
            names[at] = std::move(names[from[at]]);
            const std::size_t next = from[at];
            from[at] = static_cast<std::uint32_t>(at);
            at = next;
        }
        names[at] = std::move(first);
        from[at] = static_cast<std::uint32_t>(at);
    }
}

bool isForbiddenInName(char32_t code) {
    constexpr std::u32string_view Forbidden = U"<>:\"/\\|?*";
    return code < 0x20 || Forbidden.find(code) != std::u32string_view::npos;
}

} // namespace WindowsNames
