#include "core/installs/ShellWords.h"
#include "diagnose/Diagnosis.h"
#include "fakes/FakeGameWindows.h"
#include "fakes/FakeShortcutFiles.h"
#include "fakes/FakeShortcutStarter.h"
#include "fakes/RecordedFailures.h"
#include "installs/InstallDiscovery.h"
#include "launch/GameRetitler.h"
#include "launch/Launcher.h"
#include "linux/LinuxFileSystem.h"
#include "support/InstallsWarnings.h"
#include "support/StoreHome.h"
#include "support/TempDir.h"
#include "wine/WineLaunchProbes.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

namespace fs = std::filesystem;

TEST(DiagnoseTest, NamesEachInstallsWinePrefixAnd32BitSupport) {
    TempDir dir;
    const fs::path protonWine = dir.file("Proton 8.0/files/bin/wine", "#!/bin/sh\n");
    fs::permissions(protonWine, fs::perms::owner_all);
    const fs::path systemWine = dir.file("bin/wine", "#!/bin/sh\n");
    fs::permissions(systemWine, fs::perms::owner_all);
    dir.file("Proton 8.0/files/lib/wine/i386-windows/ntdll.dll");
    dir.file("Proton 8.0/files/lib/wine/i386-unix/ntdll.so");

    Install steam;
    steam.store = Store::Steam;
    steam.folder = "/games/steamapps/common/Star Wars Jedi Knight";
    steam.program = steam.folder / "JediKnight.exe";
    // A prefix Proton has made; one it has not is left to Steam (WineRunnerTest).
    const fs::path compatData =
        dir.file("steamapps/compatdata/32380/pfx/system.reg").parent_path().parent_path();
    steam.runner = {
        protonWine,
        protonWine.parent_path() / "wineserver",
        compatData / "pfx",
        {{"WINEPREFIX", (compatData / "pfx").string()}, {"STEAM_COMPAT_DATA_PATH", compatData.string()}},
        {{{"WINEDLLOVERRIDES", "ddraw=n,b"}}, {"gamemoderun"}, {"-windowed", "two words"}}};
    Install heroic;
    heroic.store = Store::Heroic;
    heroic.folder = "/games/Star Wars Jedi Knight - Dark Forces 2";
    heroic.program = heroic.folder / "JK.EXE";
    heroic.runner.wine = "/gone/wine";

    LinuxFileSystem files;
    WineLaunchProbes probes(files, {{"", ""}, (dir.path() / "bin").string(), false});
    const std::string text =
        diagnosis({"2.1.0.0",
                   "/home/p/.config/Oxbrindle/Oxbrindle.ini",
                   {steam, heroic},
                   probes,
                   false,
                   [](const ChosenWine& wine) { return "version of " + wine.wine.filename().string(); }});

    EXPECT_THAT(text, HasSubstr("Settings: /home/p/.config/Oxbrindle/Oxbrindle.ini\n"));
    EXPECT_THAT(text, HasSubstr("Kernel runs 32-bit programs: no\n"));
    EXPECT_THAT(text, HasSubstr("Installs found: 2\n"));
    EXPECT_THAT(text, HasSubstr("  Steam: /games/steamapps/common/Star Wars Jedi Knight\n"
                                "    program: JediKnight.exe\n"
                                "    wine: " +
                                protonWine.string() + " (version of wine)\n"));
    // The player's own launch options are told from the store's variables.
    EXPECT_THAT(text, HasSubstr("    environment: STEAM_COMPAT_DATA_PATH=" + compatData.string() +
                                "\n"
                                "    environment: WINEDLLOVERRIDES=ddraw=n,b (Steam launch options)\n"
                                "    prefix: " +
                                (compatData / "pfx").string() +
                                "\n"
                                "    wrapper: gamemoderun (Steam launch options)\n"
                                "    game arguments: -windowed 'two words' (Steam launch options)\n"
                                "    runs 32-bit programs: no\n"));
    EXPECT_THAT(text, HasSubstr("32-bit support is switched off"));
    EXPECT_THAT(text, HasSubstr("  Heroic: /games/Star Wars Jedi Knight - Dark Forces 2\n"
                                "    program: JK.EXE\n"
                                "    wine: none usable\n"));
    EXPECT_THAT(text, HasSubstr("/gone/wine"));
    EXPECT_THAT(text, HasSubstr("A folder picked by hand (outside a Wine prefix):\n"
                                "    wine: " +
                                systemWine.string()));
}

// The version is asked of the Wine with the store's variables alone: a library the player's launch
// options preload would be loaded into the probe too.
TEST(DiagnoseTest, AsksTheWineItsVersionWithoutThePlayersLaunchOptions) {
    TempDir dir;
    const fs::path wine = dir.file("Proton 8.0/files/bin/wine", "#!/bin/sh\n");
    fs::permissions(wine, fs::perms::owner_all);
    const fs::path prefix = dir.file("compatdata/32380/pfx/system.reg").parent_path();
    Install steam;
    steam.store = Store::Steam;
    steam.folder = "/games/Star Wars Jedi Knight";
    steam.program = steam.folder / "JediKnight.exe";
    steam.runner = {wine,
                    wine.parent_path() / "wineserver",
                    prefix,
                    {{"WINEPREFIX", prefix.string()}, {"WINEDLLOVERRIDES", "dinput=n"}},
                    {{{"LD_PRELOAD", "/opt/overlay/liboverlay.so"},
                      {"WINEDEBUG", "+relay"},
                      {"WINEDLLOVERRIDES", "ddraw=n,b"}},
                     {"gamemoderun"},
                     {"-windowed"}}};

    std::vector<ChosenWine> asked;
    LinuxFileSystem files;
    WineLaunchProbes probes(files, {{"", ""}, "", true});
    const std::string text =
        diagnosis({"2.1.0.0", "/settings.ini", {steam}, probes, true, [&](const ChosenWine& chosen) {
                       asked.push_back(chosen);
                       return std::string("wine-8.0");
                   }});

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].wine, wine);
    const std::map<std::string, std::string> environment(asked[0].environment.begin(),
                                                         asked[0].environment.end());
    EXPECT_EQ(environment.count("LD_PRELOAD"), 0u);
    EXPECT_EQ(environment.count("WINEDEBUG"), 0u);
    EXPECT_EQ(environment.at("WINEDLLOVERRIDES"), "dinput=n") << "the store's own value, not the player's";
    EXPECT_EQ(environment.at("WINEPREFIX"), prefix.string());
    // The report still shows what the game runs with.
    EXPECT_THAT(text,
                HasSubstr("    environment: LD_PRELOAD=/opt/overlay/liboverlay.so (Steam launch options)\n"));
    EXPECT_THAT(text, HasSubstr("    wine: " + wine.string() + " (wine-8.0)\n"));
}

// Starting Wine can take seconds: installs sharing one ask it once. A listing naming one library
// under many spellings and links among hundreds of others shows the install in it once.
TEST(DiagnoseTest, ShowsEachLibrarysInstallOnceAndAsksEachWineOnce) {
    StoreHome home;
    const fs::path root = home / ".local/share/Steam";
    const fs::path library = home / "SteamLibrary";
    const fs::path program = home.steamGame(library);
    fs::create_directory_symlink(library, home / "library link");
    fs::create_directories(home / "x");
    std::vector<fs::path> listed;
    for (int i = 0; i < 300; ++i) {
        listed.push_back(home / ("Disk " + std::to_string(i)));
        fs::create_directories(listed.back());
        listed.push_back(i % 3 == 0   ? library
                         : i % 3 == 1 ? home / "library link/"
                                      : home / "x/../SteamLibrary");
    }
    std::string listing = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < listed.size(); ++i)
        listing += "\"" + std::to_string(i) + "\" { \"path\" \"" + listed[i].string() + "\" }\n";
    home.file(root / "steamapps/libraryfolders.vdf", listing + "}\n");
    const fs::path sharedWine = home.file("wine/bin/wine", "#!/bin/sh\n");
    fs::permissions(sharedWine, fs::perms::owner_all);
    home.heroicInstalled(home / ".config/heroic", {{"1", home.game(home / "Heroic/JK").parent_path()},
                                                   {"2", home.game(home / "Heroic/JK copy").parent_path()}});
    home.heroicConfig(home / ".config/heroic", "1", home / "prefix 1", sharedWine, "wine");
    home.heroicConfig(home / ".config/heroic", "2", home / "prefix 2", sharedWine, "wine");

    InstallsWarnings warnings;
    std::map<fs::path, int> asked;
    LinuxFileSystem files;
    WineLaunchProbes probes(files, {{"", ""}, (home / "wine/bin").string(), false});
    const std::string text =
        diagnosis({"2.1.0.0", "/settings.ini", InstallDiscovery(home.folders(), files).discover(), probes,
                   false, [&](const ChosenWine& wine) {
                       ++asked[wine.wine];
                       return std::string("wine-9.0");
                   }});

    EXPECT_THAT(text, HasSubstr("Installs found: 3\n  Steam: " + program.parent_path().string() + "\n"));
    EXPECT_EQ(asked, (std::map<fs::path, int>{{sharedWine, 1}}));
    EXPECT_TRUE(warnings.mention("libraryfolders.vdf")) << "more than the libraries taken are listed";
}

// A native Steam client in home with the game, Proton 8.0 as its tool and, where asked, the runtime
// Proton requires; returns the game folder.
fs::path steamWithProton(const StoreHome& home, bool runtimeInstalled) {
    const fs::path root = home / ".local/share/Steam";
    const fs::path game = home.steamGame(root).parent_path();
    const fs::path proton = root / "steamapps/common/Proton 8.0";
    home.script(home.proton(proton), "#!/bin/sh\n");
    home.script(proton / "proton", "#!/bin/sh\n");
    home.toolManifest(proton, "/proton %verb%", "1628350");
    if (runtimeInstalled)
        home.steamRuntime(root, "#!/bin/sh\n");
    return game;
}

// A Steam install's report shows the whole command a start runs and which manifest gave each tool's
// words, so that a report tells a runtime missing from one Steam never ran the game in.
TEST(DiagnoseTest, ShowsTheCommandSteamsToolsRunAndWhereTheyCameFrom) {
    for (const bool runtimeInstalled : {true, false}) {
        StoreHome home;
        const fs::path root = home / ".local/share/Steam";
        const fs::path game = steamWithProton(home, runtimeInstalled);
        const fs::path proton = root / "steamapps/common/Proton 8.0";
        const fs::path runtime = root / "steamapps/common/SteamLinuxRuntime_sniper";

        LinuxFileSystem files;
        WineLaunchProbes probes(files, {{"", ""}, "", true});
        const std::string text =
            diagnosis({"2.1.0.0", "/settings.ini", InstallDiscovery(home.folders(), files).discover(), probes,
                       true, [](const ChosenWine&) { return std::string("wine-9.0"); }});

        const std::string script = "'" + (proton / "proton").string() + "' waitforexitandrun";
        const std::string entryPoint =
            "'" + (runtime / "_v2-entry-point").string() + "' --verb=waitforexitandrun --";
        const std::string windowsFolder = "'Z:" +
                                          QString::fromStdString(game.string() + "/")
                                              .replace(QLatin1Char('/'), QLatin1Char('\\'))
                                              .toStdString() +
                                          "'";
        EXPECT_THAT(text, HasSubstr("    command: " + (runtimeInstalled ? entryPoint + " " : "") + script +
                                    " 'C:\\windows\\system32\\start.exe' /d " + windowsFolder + " jk.lnk\n"));
        EXPECT_THAT(text, HasSubstr("    Proton's script: " + script + " (from " +
                                    (proton / "toolmanifest.vdf").string() + ")\n"));
        if (runtimeInstalled) {
            EXPECT_THAT(text, HasSubstr("    runtime: " + entryPoint + " (from " +
                                        (runtime / "toolmanifest.vdf").string() + ")\n"));
            EXPECT_THAT(text, Not(HasSubstr("no Steam Linux Runtime")));
        } else {
            EXPECT_THAT(text, HasSubstr("    no Steam Linux Runtime: Proton's script runs alone\n"));
            EXPECT_THAT(text, Not(HasSubstr("runtime:")));
        }
        EXPECT_THAT(text, HasSubstr("    environment: SteamAppId=32380\n"));
    }
}

// What --diagnose shows is what a launch from the same install spawns: both come from one plan. The
// launch takes the install as the settings give it back, without its program, and finds that again.
TEST(DiagnoseTest, TheCommandShownIsTheOneTheLaunchSpawns) {
    StoreHome home;
    const fs::path root = home / ".local/share/Steam";
    const fs::path game = steamWithProton(home, true);
    home.file(root / "config/loginusers.vdf", "\"users\"\n{\n\t\"76561197960265730\"\n\t{\n"
                                              "\t\t\"MostRecent\"\t\t\"1\"\n\t}\n}\n");
    home.file(root / "userdata/2/config/localconfig.vdf",
              "\"UserLocalConfigStore\" { \"Software\" { \"valve\" { \"Steam\" { \"apps\" { \"32380\" { "
              "\"LaunchOptions\" \"DXVK_HUD=1 gamemoderun %command% -windowed\" } } } } } }\n");
    LinuxFileSystem files;
    const std::vector<Install> found = InstallDiscovery(home.folders(), files).discover();
    ASSERT_EQ(found.size(), 1u);
    WineLaunchProbes probes(files, {{"", ""}, "", true});
    const std::string text = diagnosis({"2.1.0.0", "/settings.ini", found, probes, true,
                                        [](const ChosenWine&) { return std::string("wine-9.0"); }});

    FakeShortcutFiles shortcuts;
    FakeShortcutStarter starter;
    FakeGameWindows windows;
    GameRetitler retitler(windows);
    RecordedFailures failures;
    Launcher launcher(files, shortcuts, probes, starter, retitler, failures);
    launcher.launch({{Store::Steam, game.string() + "/", {}, found[0].runner}, "", {}, {}});

    ASSERT_EQ(starter.calls.size(), 1u);
    const LaunchPlan& spawned = starter.calls[0];
    EXPECT_THAT(spawned.command, Contains(std::string("gamemoderun")));
    EXPECT_THAT(text, HasSubstr("    command: " + ShellWords::quoted(spawned.command) + "\n"));
    EXPECT_THAT(text,
                HasSubstr("    window lookup runs with: " + ShellWords::quoted(spawned.programRunner) + " "));
    for (const auto& [name, value] : spawned.environment) {
        if (name != "WINEPREFIX") {
            EXPECT_THAT(text, HasSubstr("    environment: " + name + "=" + value)) << name;
        }
    }
}

// The real program, with a player's home holding a Steam install, and no display.
TEST(DiagnoseTest, TheProgramPrintsItFromTheCommandLineWithoutAWindow) {
    StoreHome home;
    const fs::path program = home.steamGame(home / ".local/share/Steam");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("XDG_DATA_HOME");
    env.remove("XDG_CONFIG_HOME");
    env.remove("OXBRINDLE_WINE");
    env.insert("HOME", QString::fromStdString((home / "").string()));
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(OXB_BINARY), {QStringLiteral("--diagnose")});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const std::string out = QString::fromUtf8(run.readAllStandardOutput()).toStdString();
    EXPECT_THAT(out, HasSubstr("Installs found: 1\n  Steam: " + program.parent_path().string() + "\n"));
    EXPECT_THAT(out, HasSubstr("Settings: " +
                               (home / ".config/Oxbrindle/Oxbrindle.ini").lexically_normal().string()));
    EXPECT_THAT(out, Not(HasSubstr("Usage:")));
}

} // namespace
