#include "core/running/PlanLaunch.h"
#include "core/running/WineChoice.h"
#include "core/running/WineProblems.h"
#include "installs/InstallDiscovery.h"
#include "linux/LinuxFileSystem.h"
#include "support/ScopedVariable.h"
#include "support/StoreHome.h"
#include "support/TempDir.h"
#include "wine/Wine32BitSupport.h"
#include "wine/WineLaunchProbes.h"
#include "wine/WineShortcutStarter.h"

#include <QFile>
#include <chrono>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pair;

namespace {

namespace fs = std::filesystem;
using Variables = std::vector<std::pair<std::string, std::string>>;

// A wine that writes down how it was run: its arguments a line each (printf, as dash's echo would
// read the backslashes of Windows paths), then the variables a runner may set.
constexpr char recordingWine[] = "#!/bin/sh\n"
                                 "out=\"$0.ran\"\n"
                                 "printf '%s\\n' \"$@\" > \"$out\"\n"
                                 "echo \"WINEPREFIX=$WINEPREFIX\" >> \"$out\"\n"
                                 "echo \"WINESERVER=$WINESERVER\" >> \"$out\"\n"
                                 "echo \"STEAM_COMPAT_DATA_PATH=$STEAM_COMPAT_DATA_PATH\" >> \"$out\"\n";

class WineRunnerTest : public ::testing::Test {
protected:
    fs::path program(const std::string& name, const std::string& text = recordingWine) {
        const fs::path path = dir.file(name, text);
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    Runner proton() {
        const fs::path wine = program("steam/common/Proton 8.0/files/bin/wine");
        const fs::path compat = dir.path() / "steam/compatdata/32380";
        // A prefix Proton has made, as Steam leaves it after the game's first start.
        dir.file("steam/compatdata/32380/pfx/system.reg", "WINE REGISTRY Version 2\n");
        return {wine,
                wine.parent_path() / "wineserver",
                compat / "pfx",
                {{"WINEPREFIX", (compat / "pfx").string()}, {"STEAM_COMPAT_DATA_PATH", compat.string()}},
                {}};
    }

    WineEnvironment environment(std::string oxbrindleWine = {}, std::string winePrefix = {}) {
        return {{std::move(oxbrindleWine), std::move(winePrefix)}, (dir.path() / "bin").string(), true};
    }

    // The Wine chosen for an install of store with runner, with this machine's probes in where.
    struct Choice {
        std::optional<ChosenWine> command;
        std::string missing;
    };
    Choice chooseWine(const Runner& runner, const WineEnvironment& where, Store store = Store::Steam) {
        LinuxFileSystem files;
        WineLaunchProbes probes(files, where);
        try {
            return {::chooseWine({store, dir.path() / "game", "", runner}, where.player, probes), {}};
        } catch (const ShortcutStartError& refused) {
            return {std::nullopt, refused.what()};
        }
    }

    // Plans the start from folder as a launch does, with this program's environment as it is.
    static LaunchPlan plan(const std::string& folder, const Runner& runner) {
        LinuxFileSystem files;
        WineLaunchProbes probes(files);
        return planLaunch({Store::Steam, folder, "", runner}, " -path Mods\\", probes.playersWineChoice(),
                          probes);
    }

    // Plans and starts the shortcut as a launch does.
    static void start(const std::string& folder, const Runner& runner) {
        WineShortcutStarter starter(std::chrono::milliseconds(5000));
        starter.start(plan(folder, runner));
    }

    TempDir dir;
};

TEST_F(WineRunnerTest, ThePlayersOwnSettingsWinOverTheInstallsRunner) {
    const fs::path systemWine = program("bin/wine");
    const fs::path playerWine = program("opt/wine-staging/bin/wine");
    const Runner steam = proton();
    Runner pickedInPrefix;
    pickedInPrefix.prefix = "/games/prefix";
    pickedInPrefix.environment = {{"WINEPREFIX", "/games/prefix"}};
    Runner withOptions = steam;
    withOptions.launchOptions.environment = {{"WINEPREFIX", "/theirs"},
                                             {"STEAM_COMPAT_DATA_PATH", "/mine"},
                                             {"WINESERVER", "/player/wineserver"},
                                             {"WINEESYNC", "1"}};

    struct Case {
        const char* what;
        Runner runner;
        WineEnvironment environment;
        fs::path wine;
        Variables variables;
    };
    const std::vector<Case> cases{
        {"system Wine in its default prefix", Runner{}, environment(), systemWine, {}},
        {"system Wine in the prefix around the folder", pickedInPrefix, environment(), systemWine,
         pickedInPrefix.environment},
        {"the player's WINEPREFIX", pickedInPrefix, environment({}, "/home/me/.wine"), systemWine, {}},
        {"Proton with its server and prefix",
         steam,
         environment(),
         steam.wine,
         {{"WINESERVER", steam.wineserver.string()}, steam.environment[0], steam.environment[1]}},
        {"OXBRINDLE_WINE in Proton's prefix", steam, environment(playerWine.string()), playerWine,
         steam.environment},
        {"launch options over the store's variables",
         withOptions,
         environment(),
         steam.wine,
         {{"WINESERVER", "/player/wineserver"},
          steam.environment[0],
          {"STEAM_COMPAT_DATA_PATH", "/mine"},
          {"WINEESYNC", "1"}}},
        {"OXBRINDLE_WINE over launch options naming its server",
         withOptions,
         environment(playerWine.string(), "/home/me/.wine"),
         playerWine,
         {{"STEAM_COMPAT_DATA_PATH", "/mine"}, {"WINEESYNC", "1"}}},
    };
    for (const Case& each : cases) {
        const Choice choice = chooseWine(each.runner, each.environment);
        ASSERT_TRUE(choice.command) << each.what << ": " << choice.missing;
        EXPECT_EQ(choice.command->wine, each.wine) << each.what;
        EXPECT_EQ(choice.command->environment, each.variables) << each.what;
    }
}

TEST_F(WineRunnerTest, AStoresWineThatIsGoneIsExplainedNotReplaced) {
    program("bin/wine");
    Runner gone = proton();
    fs::remove(gone.wine);

    const Choice choice = chooseWine(gone, environment());

    EXPECT_FALSE(choice.command);
    EXPECT_THAT(choice.missing, HasSubstr(gone.wine.string()));
    EXPECT_THAT(choice.missing, HasSubstr("OXBRINDLE_WINE"));
}

// Steam makes the game's compatdata folder, and Proton its prefix, only when the game is first
// started from Steam; bare Wine would make a plain prefix there that Proton never set up. Without
// Proton's script to make it, such a copy is left to Steam.
TEST_F(WineRunnerTest, AProtonPrefixNotYetMadeIsLeftToSteam) {
    program("bin/wine");
    const fs::path playerWine = program("opt/wine-staging/bin/wine");
    Runner steam = proton();
    fs::remove_all(steam.prefix);
    const fs::path compatData = steam.prefix.parent_path();

    for (const bool steamMadeTheFolder : {false, true}) {
        if (!steamMadeTheFolder)
            fs::remove_all(compatData);
        else
            fs::create_directories(compatData);
        for (const WineEnvironment& where : {environment(), environment(playerWine.string())}) {
            const Choice choice = chooseWine(steam, where);
            EXPECT_FALSE(choice.command);
            EXPECT_THAT(choice.missing, HasSubstr(steam.prefix.string()));
            EXPECT_THAT(choice.missing, HasSubstr("Start the game once from Steam"));
        }
        EXPECT_EQ(fs::exists(compatData), steamMadeTheFolder);
        EXPECT_FALSE(fs::exists(steam.prefix));
    }
    // The player's own prefix is no business of Steam's.
    EXPECT_TRUE(chooseWine(steam, environment({}, "/home/me/.wine")).command);
    // Another launcher's Proton (Heroic's, without its script) is left to that launcher.
    Runner heroic = proton();
    fs::remove_all(heroic.prefix);
    EXPECT_THAT(chooseWine(heroic, environment(), Store::Heroic).missing,
                HasSubstr("Start the game once from its launcher"));
}

// Debian's wine command prefers its 32-bit loader whenever wine32 is installed; where the kernel
// refuses 32-bit programs that would fail every program, so its 64-bit loader is run directly.
TEST_F(WineRunnerTest, WhereTheKernelRefuses32BitProgramsTheSystemsWine64IsTaken) {
    const fs::path script = program("bin/wine");
    WineEnvironment refusing = environment();
    refusing.kernelRuns32Bit = false;
    const auto wineRun = [this](const WineEnvironment& where) {
        const Choice choice = chooseWine({}, where);
        return choice.command ? std::pair{choice.command->wine, choice.command->environment}
                              : std::pair{fs::path(), Variables{}};
    };

    // Debian keeps its loaders in lib/wine, beside none in bin.
    const fs::path debian64 = program("lib/wine/wine64");
    EXPECT_EQ(wineRun(environment()), std::pair(script, Variables{}));
    EXPECT_EQ(wineRun(refusing), std::pair(debian64, Variables{{"WINELOADER", debian64.string()}}));
    const fs::path beside = program("bin/wine64");
    EXPECT_EQ(wineRun(refusing).first, beside);
    // A wine that is itself a 64-bit program picks no 32-bit loader.
    fs::copy_file("/bin/true", script, fs::copy_options::overwrite_existing);
    EXPECT_EQ(wineRun(refusing).first, script);
    // The player's own choice is taken as it is.
    EXPECT_EQ(chooseWine({}, {{beside.string(), ""}, refusing.path, false}).command->wine, beside);
}

TEST_F(WineRunnerTest, What32BitSupportAWineHasFollowsItsFoldersAndTheKernel) {
    using Finding = Wine32Bit;
    const fs::path wine64Only = program("wine64-only/bin/wine");
    dir.file("wine64-only/lib/wine/x86_64-windows/ntdll.dll");
    const fs::path classic = program("classic/bin/wine");
    dir.file("classic/lib/wine/i386-windows/ntdll.dll");
    dir.file("classic/lib/wine/i386-unix/ntdll.so");
    const fs::path debian = program("usr/bin/wine");
    dir.file("usr/lib/i386-linux-gnu/wine/i386-windows/ntdll.dll");
    dir.file("usr/lib/i386-linux-gnu/wine/i386-unix/ntdll.so");
    const fs::path wow64 = program("wow64/bin/wine");
    dir.file("wow64/lib/wine/i386-windows/ntdll.dll");
    dir.file("wow64/lib/wine/x86_64-unix/ntdll.so");

    struct Case {
        fs::path wine;
        bool kernelRuns32Bit;
        Finding finding;
    };
    for (const Case& each : std::vector<Case>{{wine64Only, true, Finding::NoWindowsSide},
                                              {wine64Only, false, Finding::NoWindowsSideAndKernelRefuses},
                                              {classic, true, Finding::Runs},
                                              {classic, false, Finding::KernelRefuses},
                                              {debian, false, Finding::KernelRefuses},
                                              {wow64, false, Finding::Runs}})
        EXPECT_EQ(Wine32BitSupport::of(each.wine, each.kernelRuns32Bit), each.finding)
            << each.wine << (each.kernelRuns32Bit ? " on a kernel that runs 32-bit programs" : "");

    EXPECT_THAT(cannotRun32Bit(Finding::NoWindowsSide, "jk.exe", wine64Only),
                HasSubstr("apt-get install wine32"));
    const std::string refused = cannotRun32Bit(Finding::KernelRefuses, "jk.exe", classic);
    EXPECT_THAT(refused, HasSubstr("kernel"));
    EXPECT_THAT(refused, HasSubstr("WoW64"));
    EXPECT_THAT(refused, Not(HasSubstr("apt-get install wine32"))) << "installing wine32 mends nothing here";
    const std::string neither = cannotRun32Bit(Finding::NoWindowsSideAndKernelRefuses, "jk.exe", wine64Only);
    EXPECT_THAT(neither, HasSubstr("kernel"));
    EXPECT_THAT(neither, HasSubstr("WoW64"));
    EXPECT_THAT(neither, Not(HasSubstr("apt-get install wine32"))) << "wine32 alone would not start";
}

// The game starts through the install's own Wine, in its prefix, with what Proton needs.
TEST_F(WineRunnerTest, TheShortcutIsOpenedWithTheInstallsWineAndEnvironment) {
    program("bin/wine", "#!/bin/sh\ntouch \"$0.ran\"\n");
    const Runner steam = proton();
    TempDir game;
    game.file("jk.exe");
    game.folder("Mods");
    const ScopedVariable noPlayerWine{"OXBRINDLE_WINE", nullptr};
    const ScopedVariable noPlayerPrefix{"WINEPREFIX", nullptr};
    const ScopedVariable path{"PATH", (dir.path() / "bin").c_str()};

    start(game.folder(), steam);

    QFile record(QString::fromStdString(steam.wine.string() + ".ran"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly)) << "the install's wine never ran";
    const QStringList lines = QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'));
    const std::string windowsFolder =
        "Z:" + QString::fromStdString(game.folder()).replace('/', '\\').toStdString();
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"start", "/d", QString::fromStdString(windowsFolder), "jk.lnk"}));
    EXPECT_TRUE(lines.contains(QString::fromStdString("WINEPREFIX=" + steam.prefix.string())));
    EXPECT_TRUE(lines.contains(QString::fromStdString("WINESERVER=" + steam.wineserver.string())));
    EXPECT_TRUE(
        lines.contains(QString::fromStdString("STEAM_COMPAT_DATA_PATH=" + steam.environment[1].second)));
    EXPECT_FALSE(fs::exists(dir.path() / "bin/wine.ran")) << "the system's Wine ran instead";
}

// The start runs what the check before it planned: nothing is looked up again in between, when the
// game folder may already have changed.
TEST_F(WineRunnerTest, TheStartRunsThePlanTheCheckMade) {
    // PATH changes under it: the shell's own redirection needs no program from there.
    const fs::path planned = program("bin/wine", "#!/bin/sh\n: > \"$0.ran\"\n");
    const fs::path later = program("later/wine", "#!/bin/sh\n: > \"$0.ran\"\n");
    TempDir game;
    const ScopedVariable noPlayerWine{"OXBRINDLE_WINE", nullptr};
    const ScopedVariable noPlayerPrefix{"WINEPREFIX", nullptr};
    std::optional<ScopedVariable> path;
    path.emplace("PATH", (dir.path() / "bin").c_str());
    WineShortcutStarter starter(std::chrono::milliseconds(5000));
    game.file("jk.exe");
    const LaunchPlan plan = WineRunnerTest::plan(game.folder(), Runner{});

    path.emplace("PATH", (dir.path() / "later").c_str());
    starter.start(plan);

    EXPECT_TRUE(fs::exists(planned.string() + ".ran"));
    EXPECT_FALSE(fs::exists(later.string() + ".ran"));
    EXPECT_EQ(plan.programRunner, std::vector<std::string>{planned.string()});
}

// The player's launch options from the store: the wrapper, found in PATH, runs Wine; the game's
// arguments follow the shortcut's name, which Wine's start hands on to the shortcut's program.
TEST_F(WineRunnerTest, TheLaunchOptionsWrapWineAndFollowTheShortcut) {
    // A wrapper taking two options of its own, as env or taskset would, before the command it runs.
    program("bin/wrap", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.ran\"\nshift 2\nexec \"$@\"\n");
    Runner steam = proton();
    steam.launchOptions = {{{"WINEPREFIX", "/elsewhere"}, {"STEAM_COMPAT_DATA_PATH", "/player's"}},
                           {"wrap", "--flag", "two words"},
                           {"-windowed", "", "-path", "Mods\\My Mod"}};
    TempDir game;
    game.file("jk.exe");
    const ScopedVariable noPlayerWine{"OXBRINDLE_WINE", nullptr};
    const ScopedVariable noPlayerPrefix{"WINEPREFIX", nullptr};
    const ScopedVariable path{"PATH", (dir.path() / "bin").c_str()};

    start(game.folder(), steam);

    const auto linesOf = [](const fs::path& file) {
        QFile record(QString::fromStdString(file.string()));
        EXPECT_TRUE(record.open(QIODevice::ReadOnly)) << file << " never ran";
        return QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'));
    };
    const std::string windowsFolder =
        "Z:" + QString::fromStdString(game.folder()).replace('/', '\\').toStdString();
    const QStringList wrapped = linesOf(dir.path() / "bin/wrap.ran");
    EXPECT_EQ(wrapped.mid(0, 3),
              (QStringList{"--flag", "two words", QString::fromStdString(steam.wine.string())}));
    const QStringList wine = linesOf(steam.wine.string() + ".ran");
    EXPECT_EQ(wine.mid(0, 8), (QStringList{"start", "/d", QString::fromStdString(windowsFolder), "jk.lnk",
                                           "-windowed", "", "-path", "Mods\\My Mod"}));
    // The store's prefix stands; the player's other variables win over the store's.
    EXPECT_TRUE(wine.contains(QString::fromStdString("WINEPREFIX=" + steam.prefix.string())));
    EXPECT_TRUE(wine.contains("STEAM_COMPAT_DATA_PATH=/player's"));
}

// A tool of Steam's that writes down how it was run, as recordingWine does, with what Steam sets.
constexpr char recordingTool[] =
    "#!/bin/sh\n"
    "out=\"$0.ran\"\n"
    "printf '%s\\n' \"$@\" > \"$out\"\n"
    "echo \"PWD=$PWD\" >> \"$out\"\n"
    "echo \"STEAM_COMPAT_DATA_PATH=$STEAM_COMPAT_DATA_PATH\" >> \"$out\"\n"
    "echo \"STEAM_COMPAT_CLIENT_INSTALL_PATH=$STEAM_COMPAT_CLIENT_INSTALL_PATH\" >> \"$out\"\n"
    "echo \"SteamAppId=$SteamAppId\" >> \"$out\"\n"
    "echo \"SteamGameId=$SteamGameId\" >> \"$out\"\n"
    "echo \"STEAM_COMPAT_APP_ID=$STEAM_COMPAT_APP_ID\" >> \"$out\"\n";

QStringList recordOf(const fs::path& program) {
    QFile record(QString::fromStdString(program.string() + ".ran"));
    if (!record.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Steam starts a game through the runtime Proton requires and Proton's script, never Proton's Wine
// bare. The script makes the prefix of a copy never started from Steam, as Steam's first start would.
TEST_F(WineRunnerTest, ASteamInstallStartsThroughTheRuntimeAndProtonsScript) {
    program("bin/wine");
    const ScopedVariable noPlayerWine{"OXBRINDLE_WINE", nullptr};
    const ScopedVariable noPlayerPrefix{"WINEPREFIX", nullptr};
    const ScopedVariable path{"PATH", (dir.path() / "bin").c_str()};
    for (const bool runtimeInstalled : {true, false}) {
        StoreHome home;
        const fs::path root = home / ".local/share/Steam";
        const fs::path game = home.steamGame(root).parent_path();
        const fs::path protonFolder = root / "steamapps/common/Proton 8.0";
        const fs::path protonWine = home.script(home.proton(protonFolder), recordingWine);
        const fs::path script = home.script(protonFolder / "proton", recordingTool);
        home.toolManifest(protonFolder, "/proton %verb%", "1628350");
        const fs::path entryPoint = runtimeInstalled ? home.steamRuntime(root, recordingTool) : fs::path();
        LinuxFileSystem disk;
        const std::vector<Install> found = InstallDiscovery(home.folders(), disk).discover();
        ASSERT_EQ(found.size(), 1u);
        const fs::path compatData = root / "steamapps/compatdata/32380";

        const GameFolder folder(game.string() + "/");
        WineShortcutStarter starter(std::chrono::milliseconds(5000));
        starter.start(plan(folder.path(), found[0].runner));

        QStringList expected;
        if (runtimeInstalled)
            expected << "--verb=waitforexitandrun"
                     << "--" << QString::fromStdString(script.string());
        const QString windowsFolder = QString::fromStdString("Z:" + folder.path()).replace('/', '\\');
        expected << "waitforexitandrun"
                 << "C:\\windows\\system32\\start.exe"
                 << "/d" << windowsFolder << "jk.lnk" << QString::fromStdString("PWD=" + game.string())
                 << QString::fromStdString("STEAM_COMPAT_DATA_PATH=" + compatData.string())
                 << QString::fromStdString("STEAM_COMPAT_CLIENT_INSTALL_PATH=" + root.string())
                 << "SteamAppId=32380"
                 << "SteamGameId=32380"
                 << "STEAM_COMPAT_APP_ID=32380";
        EXPECT_EQ(recordOf(runtimeInstalled ? entryPoint : script), expected);
        if (runtimeInstalled) {
            EXPECT_EQ(recordOf(script), QStringList{}) << "the runtime starts Proton's script itself";
        }
        EXPECT_EQ(recordOf(protonWine), QStringList{}) << "Proton's Wine ran bare";
        EXPECT_EQ(recordOf(dir.path() / "bin/wine"), QStringList{}) << "the system's Wine ran";
        EXPECT_FALSE(fs::exists(compatData / "pfx")) << "the prefix is Proton's to make";
    }
}

// The check before a start refuses what the start would fail on, without running any of it.
TEST_F(WineRunnerTest, AToolOfSteamsThatCannotRunIsRefusedBeforeAnythingRuns) {
    StoreHome home;
    const fs::path root = home / ".local/share/Steam";
    const fs::path game = home.steamGame(root).parent_path();
    const fs::path protonFolder = root / "steamapps/common/Proton 8.0";
    home.script(home.proton(protonFolder), recordingWine);
    const fs::path script = home.script(protonFolder / "proton", recordingTool);
    home.toolManifest(protonFolder, "/proton %verb%", "1628350");
    const fs::path entryPoint = home.steamRuntime(root, recordingTool);
    LinuxFileSystem disk;
    const Runner runner = InstallDiscovery(home.folders(), disk).discover().at(0).runner;

    for (const fs::path& broken : {entryPoint, script}) {
        fs::permissions(broken, fs::perms::owner_read | fs::perms::owner_write);
        const Choice choice = chooseWine(runner, environment());
        EXPECT_FALSE(choice.command) << broken;
        EXPECT_THAT(choice.missing, HasSubstr(broken.string()));
        try {
            plan(game.string() + "/", runner);
            ADD_FAILURE() << "the check let " << broken << " through";
        } catch (const ShortcutStartError& refused) {
            EXPECT_THAT(refused.what(), HasSubstr(broken.string()));
        }
        fs::permissions(broken, fs::perms::owner_all);
    }
    EXPECT_EQ(recordOf(entryPoint), QStringList{});
    EXPECT_EQ(recordOf(script), QStringList{});
    // The player's own Wine or prefix is run bare: Proton's script would take neither.
    const fs::path playerWine = program("opt/wine-staging/bin/wine");
    fs::create_directories(root / "steamapps/compatdata/32380/pfx");
    home.file(root / "steamapps/compatdata/32380/pfx/system.reg", "WINE REGISTRY Version 2\n");
    for (const WineEnvironment& player :
         {environment(playerWine.string()), environment({}, "/home/me/.wine")}) {
        const Choice choice = chooseWine(runner, player);
        ASSERT_TRUE(choice.command) << choice.missing;
        EXPECT_EQ(choice.command->tools, std::vector<std::string>{});
    }
}

// A start that fails is explained by the part that failed, in its own last words: the runtime, Proton
// or the player's wrapper is named, and only Wine's own start is taken to mean the shortcut.
TEST_F(WineRunnerTest, AFailedStartNamesThePartThatFailedWithItsLastOutput) {
    program("bin/wine");
    const ScopedVariable noPlayerWine{"OXBRINDLE_WINE", nullptr};
    const ScopedVariable noPlayerPrefix{"WINEPREFIX", nullptr};
    const ScopedVariable path{"PATH", (dir.path() / "bin").c_str()};
    // Wine's noise comes first: only the last lines reach the player.
    const std::string noise = "i=0; while [ $i -lt 200 ]; do echo \"fixme:noise $i\"; i=$((i+1)); done\n";
    struct Case {
        const char* what;
        bool runtime;
        std::string entryPoint;
        std::string script;
        std::vector<std::string> wrapper;
        std::string names;
        std::string said;
        std::string how;
    };
    const std::vector<Case> cases{
        {"a broken runtime",
         true,
         "#!/bin/sh\n" + noise + "echo 'pressure-vessel-wrap[42]: E: Unable to run bwrap' >&2\nexit 1\n",
         "#!/bin/sh\nexit 0\n",
         {},
         "SteamLinuxRuntime_sniper",
         "pressure-vessel-wrap[42]: E: Unable to run bwrap",
         "exit code 1"},
        {"Proton's Wine failing under its script",
         false,
         {},
         "#!/bin/sh\n" + noise + "echo 'wine: failed to open \"C:\\\\x.exe\": c0000135' >&2\nexit 53\n",
         {},
         "Proton 8.0",
         "wine: failed to open \"C:\\x.exe\": c0000135",
         "exit code 53"},
        {"the player's wrapper",
         false,
         {},
         "#!/bin/sh\nexit 0\n",
         {"failwrap", "--go"},
         "launch options, failwrap",
         "failwrap: no such mode --go",
         "was ended by signal 9"},
    };
    program("bin/failwrap", "#!/bin/sh\necho \"failwrap: no such mode $1\"\nkill -9 $$\n");
    for (const Case& each : cases) {
        StoreHome home;
        const fs::path root = home / ".local/share/Steam";
        const fs::path game = home.steamGame(root).parent_path();
        const fs::path protonFolder = root / "steamapps/common/Proton 8.0";
        home.script(home.proton(protonFolder), recordingWine);
        home.script(protonFolder / "proton", each.script);
        home.toolManifest(protonFolder, "/proton %verb%", "1628350");
        if (each.runtime)
            home.steamRuntime(root, each.entryPoint);
        LinuxFileSystem disk;
        Runner runner = InstallDiscovery(home.folders(), disk).discover().at(0).runner;
        runner.launchOptions.wrapper = each.wrapper;
        try {
            start(game.string() + "/", runner);
            ADD_FAILURE() << each.what << ": no error";
        } catch (const ShortcutStartError& failed) {
            const std::string text = failed.what();
            EXPECT_THAT(text, HasSubstr(each.names)) << each.what;
            EXPECT_THAT(text, HasSubstr(each.how)) << each.what;
            EXPECT_THAT(text, HasSubstr("Its last output:\n")) << each.what;
            EXPECT_THAT(text, HasSubstr(each.said)) << each.what;
            EXPECT_THAT(text, Not(HasSubstr("fixme:noise 1\n"))) << each.what;
            EXPECT_THAT(text, Not(HasSubstr("shortcut"))) << each.what;
        }
    }

    // Wine's own start failing is about the shortcut, and says so with what Wine said.
    program("bin/wine", "#!/bin/sh\necho 'start: jk.lnk: File not found.'\nexit 1\n");
    TempDir plain;
    plain.file("jk.exe");
    try {
        start(plain.folder(), Runner{});
        ADD_FAILURE() << "no error from a failing Wine";
    } catch (const ShortcutStartError& failed) {
        EXPECT_THAT(failed.what(), HasSubstr("Wine could not open \"jk.lnk\""));
        EXPECT_THAT(failed.what(), HasSubstr("exit code 1.\n\nIts last output:\nstart: jk.lnk: File "
                                             "not found.\n\nCheck that the shortcut's program"));
    }
}

} // namespace
