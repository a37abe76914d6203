#include "installs/GameExecutable.h"

#include "core/content/WindowsNames.h"
#include "core/installs/Install.h"

#include <system_error>

std::optional<std::filesystem::path> findGameExecutable(const std::filesystem::path& folder) {
    std::array<std::optional<std::filesystem::path>, gameProgramNames.size()> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        for (std::size_t i = 0; i < gameProgramNames.size(); ++i) {
            std::error_code ignored;
            if (!found[i] && WindowsNames::equalIgnoringCase(name, gameProgramNames[i]) &&
                it->is_regular_file(ignored))
                found[i] = it->path();
        }
    }
    for (const auto& executable : found) {
        if (executable)
            return executable;
    }
    return std::nullopt;
}
