#include "core/content/ContentName.h"

#include <algorithm>

bool isContentName(std::string_view name) {
    if (name.empty())
        return false;
    const auto stripped = [](char end) { return end == ' ' || end == '.'; };
    if (stripped(name.front()) || stripped(name.back()))
        return false;
    return std::ranges::none_of(name, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f || c == '/' || c == '\\';
    });
}
