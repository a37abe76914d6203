#include "core/content/ContentFolderName.h"

#include "core/Utf8.h"
#include "core/content/WindowsNames.h"

#include <array>
#include <cstdint>

namespace {

bool isControl(char32_t code) {
    return code < 0x20 || (code >= 0x7f && code < 0xa0);
}

// Windows opens these as devices, whatever extension follows them, so no folder can have them as
// its name.
bool isDeviceName(std::string_view name) {
    const std::string_view stem = name.substr(0, name.find('.'));
    static constexpr std::array<std::string_view, 4> Plain{"con", "prn", "aux", "nul"};
    for (const std::string_view device : Plain) {
        if (WindowsNames::equalIgnoringCase(stem, device))
            return true;
    }
    if (stem.size() != 4 || stem[3] < '1' || stem[3] > '9')
        return false;
    const std::string_view prefix = stem.substr(0, 3);
    return WindowsNames::equalIgnoringCase(prefix, "com") || WindowsNames::equalIgnoringCase(prefix, "lpt");
}

bool hasControlByte(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(name[i]);
        // C1 controls are U+0080 to U+009F: C2 80 to C2 9F in UTF-8.
        const bool c1 = byte == 0xc2 && i + 1 < name.size() &&
                        static_cast<std::uint8_t>(name[i + 1]) < 0xa0 &&
                        static_cast<std::uint8_t>(name[i + 1]) >= 0x80;
        if (byte < 0x20 || byte == 0x7f || c1)
            return true;
    }
    return false;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" .");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" .") - first + 1);
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           WindowsNames::equalIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

} // namespace

namespace ContentFolderName {

std::string safe(std::string_view text) {
    std::string cleaned;
    cleaned.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto decoded = Utf8::decode(text, at);
        if (!decoded) {
            cleaned += '_';
            ++at;
            continue;
        }
        // A control stands for no character the player would miss; the rest Windows refuses shows as '_'.
        if (!isControl(decoded->code))
            cleaned.append(WindowsNames::isForbiddenInName(decoded->code) ? std::string_view("_")
                                                                          : text.substr(at, decoded->length));
        at += decoded->length;
    }
    std::string name(trimmed(cleaned));
    if (isDeviceName(name))
        name.insert(0, 1, '_');
    return name;
}

bool isSafe(std::string_view name) {
    return !name.empty() && safe(name) == name;
}

std::string numbered(std::string_view name, int number) {
    return std::string(name) + " (" + std::to_string(number) + ")";
}

std::string fromArchiveFileName(std::string_view fileName) {
    // Repeated, as archives come wrapped twice (".tar.gz"); only archive extensions go, so that a
    // version number such as "v1.2" stays part of the name.
    static constexpr std::array<std::string_view, 11> Extensions{
        ".zip", ".7z", ".rar", ".gob", ".goo", ".tar", ".gz", ".bz2", ".xz", ".tgz", ".tbz2"};
    bool stripped = true;
    while (stripped) {
        stripped = false;
        for (const std::string_view extension : Extensions) {
            if (fileName.size() > extension.size() && endsWithIgnoringCase(fileName, extension)) {
                fileName.remove_suffix(extension.size());
                stripped = true;
            }
        }
    }
    return safe(fileName);
}

bool isUsableName(std::string_view name) {
    return !hasControlByte(name) && !isDeviceName(name);
}

} // namespace ContentFolderName
