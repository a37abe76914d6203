#include "launch/GameProgram.h"

#include "platform/FileSystem.h"
#include "platform/Install.h"

std::optional<std::string> GameProgram::nameIn(FileSystem& files, const std::string& gameFolder) {
    for (const std::string_view name : gameProgramNames) {
        std::vector<std::string> stored =
            files.listEntries(gameFolder + std::string(name), EntryKinds::Files);
        if (stored.empty())
            continue;
        // jk.exe goes into the shortcut in lower case whatever its case on disk, so the shortcut reads
        // the same for every copy of the game; Wine looks the name up ignoring case.
        return name == gameProgramNames.front() ? std::string(name) : std::move(stored.front());
    }
    return std::nullopt;
}
