#include "core/shortcut/WinePath.h"

#include "core/content/WindowsNames.h"

#include <stdexcept>

namespace WinePath {

std::string fromUnix(std::string_view unixPath) {
    if (unixPath.empty() || unixPath.front() != '/')
        throw std::invalid_argument("\"" + std::string(unixPath) + "\" is not an absolute path");
    std::string out = "Z:";
    std::size_t pos = 1;
    while (pos <= unixPath.size()) {
        std::size_t end = unixPath.find('/', pos);
        if (end == std::string_view::npos)
            end = unixPath.size();
        const std::string_view part = unixPath.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".")
            continue;
        for (char c : part) {
            if (WindowsNames::isForbiddenInName(static_cast<unsigned char>(c)))
                throw std::invalid_argument("\"" + std::string(unixPath) +
                                            "\" has a name that Windows programs cannot use: it holds " +
                                            (static_cast<unsigned char>(c) < 0x20
                                                 ? std::string("a control character")
                                                 : "'" + std::string(1, c) + "'"));
        }
        out += '\\';
        out += part;
    }
    if (out.size() == 2 || unixPath.back() == '/')
        out += '\\';
    return out;
}

} // namespace WinePath
