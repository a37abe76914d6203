#include "core/shortcut/DrivePath.h"

#include "core/content/WindowsNames.h"
#include "core/shortcut/Bytes.h"
#include "core/shortcut/EncodeError.h"
#include "core/shortcut/ShortcutText.h"

namespace Lnk {

namespace {

// The first character in name that Windows does not allow in a file name.
std::optional<char> forbiddenCharacterIn(std::string_view name) {
    for (char c : name)
        if (WindowsNames::isForbiddenInName(static_cast<unsigned char>(c)))
            return c;
    return std::nullopt;
}

} // namespace

DrivePath splitDrivePath(std::string_view path) {
    auto invalid = [&path](std::string_view why) {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about a chain of operator+ here.
        std::string message(1, '"');
        message.append(path).append("\" is not usable as a Windows path: ").append(why);
        return EncodeError(message);
    };
    const bool hasDrive = path.size() >= 3 &&
                          ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                          path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    if (!hasDrive)
        throw invalid("it does not start with a drive such as \"Z:\\\"");
    try {
        utf8ToUtf16(path);
    } catch (const EncodeError&) {
        throw invalid("it is not valid UTF-8");
    }
    DrivePath out{static_cast<char>(path[0] >= 'a' ? path[0] - 'a' + 'A' : path[0]), {}};
    std::size_t pos = 3;
    while (pos <= path.size()) {
        std::size_t end = path.find_first_of("\\/", pos);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!out.components.empty())
                out.components.pop_back();
            continue;
        }
        if (const auto c = forbiddenCharacterIn(part)) {
            const auto u = static_cast<unsigned char>(*c);
            throw invalid(std::string("a name holds a character Windows does not allow (") +
                          (u < 0x20 ? hex(u) : std::string(1, *c)) + ")");
        }
        out.components.emplace_back(part);
    }
    return out;
}

std::string joinDrivePath(const DrivePath& path) {
    std::string out{path.drive, ':', '\\'};
    for (std::size_t i = 0; i < path.components.size(); ++i) {
        if (i > 0)
            out += '\\';
        out += path.components[i];
    }
    return out;
}

std::string normalizeDrivePath(std::string_view windowsPath) {
    return joinDrivePath(splitDrivePath(windowsPath));
}

std::optional<std::string> makeRelativePath(std::string_view target, std::string_view linkFolder) {
    const DrivePath to = splitDrivePath(target);
    const DrivePath from = splitDrivePath(linkFolder);
    if (to.drive != from.drive || to.components.empty())
        return std::nullopt;
    // Exact comparison: on drive Z: names are Unix names, where case matters. A case-only difference
    // just gives a longer path that still leads to the same file.
    std::size_t common = 0;
    while (common < from.components.size() && common + 1 < to.components.size() &&
           from.components[common] == to.components[common])
        ++common;
    std::string out;
    if (common == from.components.size())
        out = ".\\";
    for (std::size_t i = common; i < from.components.size(); ++i)
        out += "..\\";
    for (std::size_t i = common; i < to.components.size(); ++i) {
        out += to.components[i];
        if (i + 1 < to.components.size())
            out += '\\';
    }
    return out;
}

} // namespace Lnk
