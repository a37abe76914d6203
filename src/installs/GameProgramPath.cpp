#include "installs/GameProgramPath.h"

#include "core/GameProgram.h"
#include "core/installs/Install.h"

std::optional<std::filesystem::path> findGameProgram(FileSystem& files, const std::filesystem::path& folder) {
    // An empty path would make the lookup relative to the program's working folder.
    if (folder.empty())
        return std::nullopt;
    if (const auto stored = GameProgram::storedNameIn(files, GameFolder(folder.string())))
        return folder / *stored;
    return std::nullopt;
}
