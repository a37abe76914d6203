#include "installs/GameExecutable.h"

#include <array>
#include <string>
#include <string_view>
#include <system_error>

namespace {

std::string lowerAscii(std::string name) {
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

} // namespace

std::optional<std::filesystem::path> findGameExecutable(const std::filesystem::path& folder) {
    constexpr std::array<std::string_view, 2> names{"jk.exe", "jediknight.exe"};
    std::array<std::optional<std::filesystem::path>, names.size()> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = lowerAscii(it->path().filename().string());
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::error_code ignored;
            if (name == names[i] && !found[i] && it->is_regular_file(ignored))
                found[i] = it->path();
        }
    }
    for (const auto& executable : found) {
        if (executable)
            return executable;
    }
    return std::nullopt;
}
