#include "launch/GameProgram.h"

#include "platform/FileSystem.h"

std::optional<std::string> GameProgram::nameIn(FileSystem& files, const std::string& gameFolder) {
    // jk.exe keeps its lower-case name in the shortcut, as it always had: Wine finds it in any case.
    if (!files.listEntries(gameFolder + "jk.exe", EntryKinds::Files).empty())
        return "jk.exe";
    std::vector<std::string> steam = files.listEntries(gameFolder + "JediKnight.exe", EntryKinds::Files);
    if (!steam.empty())
        return std::move(steam.front());
    return std::nullopt;
}
