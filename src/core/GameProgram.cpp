#include "core/GameProgram.h"

#include "core/installs/Install.h"
#include "platform/FileSystem.h"

std::optional<std::string> GameProgram::storedNameIn(FileSystem& files, const GameFolder& folder) {
    for (const std::string_view name : gameProgramNames) {
        std::vector<std::string> stored = files.listEntries(folder / name, EntryKinds::Files);
        if (!stored.empty())
            return std::move(stored.front());
    }
    return std::nullopt;
}
