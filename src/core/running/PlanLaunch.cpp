#include "core/running/PlanLaunch.h"

#include "core/content/WindowsNames.h"
#include "core/running/LaunchShortcut.h"
#include "core/running/ShortcutStarter.h"
#include "core/running/WineChoice.h"
#include "core/running/WineProblems.h"
#include "core/shortcut/WinePath.h"

#include <filesystem>
#include <stdexcept>

namespace {

// The game program's name as the folder stores it.
std::string storedGameProgram(const Install& install, const GameFolder& folder, LaunchProbes& probes) {
    if (!install.program.empty())
        return install.program.filename().string();
    if (auto stored = probes.gameProgramIn(folder))
        return *stored;
    const std::string jkExe = folder / "jk.exe";
    if (probes.kindAt(jkExe) != EntryKind::None)
        throw ShortcutStartError("The game cannot be started: " + jkExe + " is not a file.");
    throw ShortcutStartError("The game cannot be started: there is no jk.exe (nor JediKnight.exe) in " +
                             folder.path() + ".");
}

// Refuses a 32-bit program that the chosen Wine cannot run; says whether that Wine runs 32-bit
// programs at all.
bool checkProgramRuns(const std::string& path, const std::string& program, const ChosenWine& wine,
                      LaunchProbes& probes) {
    const ProgramMachine machine = probes.machineOf(path);
    // Wine would wait on a pipe for good, and never say why.
    if (!machine.notAFile.empty())
        throw ShortcutStartError("The game cannot be started: " + machine.notAFile +
                                 ".\n\nPut the game's own file in its place.");
    const Wine32Bit finding = probes.wine32Bit(wine.wine);
    if (machine.machine == MachineI386 && finding != Wine32Bit::Runs)
        throw ShortcutStartError(cannotRun32Bit(finding, program, wine.wine));
    return finding == Wine32Bit::Runs;
}

// Steam's tools hand their arguments to Proton's steam.exe helper, which waits only for a program
// named by a first word ending in .exe and hands anything else to the file-type association without
// waiting: start is named by its full Windows path, so that its exit code, which says whether the
// shortcut could be opened, comes back through Proton's script. Wine's `start` looks the bare
// shortcut name up in its own working folder, and the program the shortcut names then starts there
// too; /d alone would do neither for a shortcut. What follows the shortcut's name `start` hands to
// the shortcut's program after the shortcut's own arguments, so the player's arguments reach the
// game while the shortcut stays as it is written.
std::vector<std::string> commandOf(const ChosenWine& wine, const LaunchOptions& options,
                                   const std::string& windowsFolder) {
    // The player's wrapper runs everything else as its last words, as the store would run it.
    std::vector<std::string> words = options.wrapper;
    if (wine.tools.empty()) {
        words.insert(words.end(), {wine.wine.string(), "start"});
    } else {
        words.insert(words.end(), wine.tools.begin(), wine.tools.end());
        words.emplace_back(StartProgram);
    }
    words.insert(words.end(), {"/d", windowsFolder, LaunchShortcut::FileName});
    words.insert(words.end(), options.gameArguments.begin(), options.gameArguments.end());
    return words;
}

// Who runs first in the command, named for the player when the start fails.
std::string runsThrough(const ChosenWine& wine, const LaunchOptions& options) {
    if (!options.wrapper.empty())
        return "the command of the game's launch options, " + options.wrapper.front() + ",";
    if (!wine.tools.empty()) {
        // A tool's folder carries the name its store shows, such as "Proton 8.0" or
        // "SteamLinuxRuntime_sniper".
        const std::filesystem::path program = wine.tools.front();
        return program.parent_path().filename().string() + " (" + program.string() +
               "), which the game is started through,";
    }
    return {};
}

// The name the shortcut gives the game program: jk.exe stays in lower case whatever the disk holds,
// since Wine finds it in any case.
std::string shortcutsName(const std::string& stored) {
    const std::string_view jk = gameProgramNames.front();
    return WindowsNames::equalIgnoringCase(stored, jk) ? std::string(jk) : stored;
}

} // namespace

LaunchPlan planLaunch(const Install& install, const std::string& shortcutArguments,
                      const PlayerWineChoice& player, LaunchProbes& probes) {
    // The pack installation clears .cog files: never in the folder the program happens to run in.
    if (install.folder.empty())
        throw std::invalid_argument("No game folder to launch from.");
    const GameFolder given(install.folder.string());
    if (probes.kindAt(given.path()) != EntryKind::Folder)
        throw ShortcutStartError("The game cannot be started: the folder \"" + given.path() +
                                 "\" does not exist.");
    // Wine names only an absolute path as a Windows one, and resolves the shortcut's target on its
    // own, from wherever its shell runs.
    std::error_code error;
    const GameFolder folder(std::filesystem::absolute(given.path(), error).lexically_normal().string());
    const std::string program = storedGameProgram(install, folder, probes);
    std::string windowsFolder;
    try {
        windowsFolder = WinePath::fromUnix(folder.path());
    } catch (const std::invalid_argument& invalid) {
        throw ShortcutStartError(std::string("The game cannot be started from this folder: ") +
                                 invalid.what() + ".");
    }
    const ChosenWine wine = chooseWine(install, player, probes);

    LaunchPlan plan;
    plan.runs32BitPrograms = checkProgramRuns(folder / program, program, wine, probes);
    plan.folder = folder.path();
    plan.shortcutPath = folder / LaunchShortcut::FileName;
    plan.shortcut = {windowsFolder + shortcutsName(program), shortcutArguments};
    plan.command = commandOf(wine, install.runner.launchOptions, windowsFolder);
    plan.environment = wine.environment;
    plan.opens = LaunchShortcut::FileName;
    plan.runsThrough = runsThrough(wine, install.runner.launchOptions);
    plan.programRunner = {wine.wine.string()};
    return plan;
}
