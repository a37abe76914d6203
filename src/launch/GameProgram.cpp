#include "launch/GameProgram.h"

#include "core/installs/Install.h"
#include "platform/FileSystem.h"

std::optional<std::string> GameProgram::nameIn(FileSystem& files, const std::string& gameFolder) {
    for (const std::string_view name : gameProgramNames) {
        std::vector<std::string> stored =
            files.listEntries(gameFolder + std::string(name), EntryKinds::Files);
        if (stored.empty())
            continue;
        // jk.exe keeps its lower-case name in the shortcut, as it always had: Wine finds it in any case.
        return name == gameProgramNames.front() ? std::string(name) : std::move(stored.front());
    }
    return std::nullopt;
}
