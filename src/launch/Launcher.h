#pragma once

#include "core/GameFolder.h"
#include "core/content/CogInstaller.h"
#include "core/installs/Runner.h"

#include <QTimer>
#include <functional>
#include <string>
#include <vector>

class FileSystem;
class GameRetitler;
class ShortcutFiles;
class ShortcutStarter;
class UncaughtFailures;

// One press of Launch, as the main window gathered it.
struct LaunchRequest {
    GameFolder gameFolder;
    // The chosen folder under Mods/, empty for none.
    std::string mod;
    // The ticked folders under Cogs/, in list order: a later pack's file wins a name both ship.
    std::vector<std::string> cogPacks;
    // The game's options before the mod name (LaunchShortcut::WindowGuiPrefix and the others).
    std::string optionsPrefix;
    // The Wine and prefix the game folder's install runs with.
    Runner runner;
};

// The launch sequence: installs the cog packs, points jk.lnk at the game with the chosen options and
// mod, starts it, and then renames the game window as soon as it shows up, so that a further copy of
// the game can start.
class Launcher {
public:
    // What the caller does around the start itself. before runs once the shortcut is written, right
    // before the game starts; failed runs when the start failed, before the failure is passed on.
    // installed runs earlier, once the packs are installed and before the shortcut is written, with
    // what the player should hear about; false stops the launch there.
    struct AroundStart {
        std::function<void()> before;
        std::function<void()> failed;
        std::function<bool(const CogInstaller::Outcome&)> installed = nullptr;
    };

    // failures receives what goes wrong on a retitling tick, where there is no caller to tell.
    Launcher(FileSystem& files, ShortcutFiles& shortcuts, ShortcutStarter& starter, GameRetitler& retitler,
             UncaughtFailures& failures);

    // Throws whatever writing the shortcut or starting the game threw (ShortcutError,
    // ShortcutStartError, ...); nothing is started after a failed write. What needs nothing written
    // is checked first, and a failure there leaves the game folder as it was: the game's jk.exe,
    // the mod name, the shortcut's fields, the starter's plan, which the start then runs as it is. A
    // pack that cannot be installed
    // is told to installed. Throws std::invalid_argument without a game folder, where every
    // path would be relative to wherever the program runs, or for a mod name the game cannot take.
    void launch(const LaunchRequest& request, const AroundStart& around);
    void launch(const LaunchRequest& request);

    // Ticks every 500 ms from a successful start until the game window is renamed. A further launch
    // while it ticks leaves it ticking on its own beat.
    QTimer& retitleTimer() { return m_retitleTimer; }

private:
    void retitleTick();

    FileSystem& m_files;
    ShortcutFiles& m_shortcuts;
    ShortcutStarter& m_starter;
    GameRetitler& m_retitler;
    QTimer m_retitleTimer;
};
