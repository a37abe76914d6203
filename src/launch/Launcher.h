#pragma once

#include "core/content/CogInstaller.h"
#include "core/installs/Install.h"
#include "core/running/LaunchShortcut.h"

#include <QTimer>
#include <functional>
#include <string>
#include <vector>

class FileSystem;
class GameRetitler;
class LaunchProbes;
class ShortcutFiles;
class ShortcutStarter;
class UncaughtFailures;

// One press of Launch, as the main window gathered it.
struct LaunchRequest {
    // The game folder's install: its folder, and the store and runner it runs with.
    Install install;
    // The chosen folder under Mods/, empty for none.
    std::string mod;
    // The ticked folders under Cogs/, in list order: a later pack's file wins a name both ship.
    std::vector<std::string> cogPacks;
    LaunchShortcut::GameOptions options;
};

// The launch sequence: installs the cog packs, points jk.lnk at the game with the chosen options and
// mod, starts it, and then renames the game window as soon as it shows up, so that a further copy of
// the game can start.
class Launcher : public QObject {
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
    Launcher(FileSystem& files, ShortcutFiles& shortcuts, LaunchProbes& probes, ShortcutStarter& starter,
             GameRetitler& retitler, UncaughtFailures& failures);

    // Throws whatever planning, writing the shortcut or starting the game threw (ShortcutStartError,
    // ShortcutError, std::invalid_argument for a mod name the game cannot take, ...); nothing is
    // started after a failed write. The plan (planLaunch) and the shortcut's check need nothing
    // written, and a failure there leaves the game folder as it was; the start then runs the plan as
    // it is. A pack that cannot be installed is told to installed.
    void launch(const LaunchRequest& request, const AroundStart& around);
    void launch(const LaunchRequest& request);

private:
    void retitleTick();

    FileSystem& m_files;
    ShortcutFiles& m_shortcuts;
    LaunchProbes& m_probes;
    ShortcutStarter& m_starter;
    GameRetitler& m_retitler;
    // Named retitleTimer; ticks every 500 ms from a successful start until the game window is
    // renamed. A further launch while it ticks leaves it ticking on its own beat.
    QTimer m_retitleTimer{this};
};
