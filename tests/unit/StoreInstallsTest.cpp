#include "installs/GameProgramPath.h"
#include "installs/InstallDiscovery.h"
#include "installs/LutrisInstalls.h"
#include "installs/Runners.h"
#include "linux/LinuxFileSystem.h"
#include "support/FolderSnapshot.h"
#include "support/InstallPrinters.h"
#include "support/InstallsWarnings.h"
#include "support/StoreHome.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The disk the stores' installs are looked for on.
LinuxFileSystem disk;

std::vector<Store> storesOf(const std::vector<Install>& installs) {
    std::vector<Store> stores;
    for (const Install& install : installs)
        stores.push_back(install.store);
    return stores;
}

TEST(HeroicInstalls, TakesEachGamesPrefixAndWineOrProton) {
    StoreHome home;
    const fs::path native = home / ".config/heroic";
    const fs::path flatpak = home / ".var/app/com.heroicgameslauncher.hgl/config/heroic";
    const fs::path wineGame = home.game(home / "Games/Heroic/Star Wars Jedi Knight - Dark Forces 2");
    const fs::path protonGame = home.game(home / "Spiele/Jedi Knight", "jk.exe");
    const fs::path bareGame = home.game(home / "Games/Heroic/Prefixes/jk/drive_c/GOG Games/Jedi Knight");
    home.game(home / "Games/Heroic/linux build");
    home.heroicInstalled(native, {{"1422648406", wineGame.parent_path()},
                                  {"2000000001", home / "Games/Heroic/linux build", "linux"},
                                  {"gone", home / "Games/Heroic/uninstalled"},
                                  {"2000000002", bareGame.parent_path()}});
    const fs::path wine = home.file(native / "tools/wine/Wine-GE-Proton8-26/bin/wine");
    home.heroicConfig(native, "1422648406", home / "Games/Heroic/Prefixes/default/Jedi Knight", wine, "wine");
    home.heroicInstalled(flatpak, {{"1422648406", protonGame.parent_path()}});
    const fs::path proton = home.proton(flatpak / "tools/proton/GE-Proton9-1");
    home.heroicConfig(flatpak, "1422648406", home / "Games/Heroic/Prefixes/proton",
                      flatpak / "tools/proton/GE-Proton9-1/proton", "proton");

    const std::vector<Install> expected{
        {Store::Heroic, wineGame.parent_path(), wineGame,
         Runners::wine(wine, home / "Games/Heroic/Prefixes/default/Jedi Knight")},
        // No settings of its own: the system's Wine in the prefix the folder sits in.
        {Store::Heroic, bareGame.parent_path(), bareGame,
         Runners::wine({}, home / "Games/Heroic/Prefixes/jk")},
        {Store::Heroic, protonGame.parent_path(), protonGame,
         Runners::proton(proton, home / "Games/Heroic/Prefixes/proton", {})},
    };
    EXPECT_EQ(InstallDiscovery(home.folders(), disk).discover(), expected);
    EXPECT_EQ(expected[2].runner.prefix, home / "Games/Heroic/Prefixes/proton/pfx");

    // With its script there, Proton runs as Heroic runs it: through the script, which makes the prefix.
    const fs::path script = home.script(flatpak / "tools/proton/GE-Proton9-1/proton", "#!/bin/sh\n");
    Runner throughScript = expected[2].runner;
    throughScript.environment.emplace_back("STEAM_COMPAT_CLIENT_INSTALL_PATH", "");
    throughScript.tools = {{{script.string(), "waitforexitandrun"}, flatpak / "GamesConfig/1422648406.json"}};
    const std::vector<Install> found = InstallDiscovery(home.folders(), disk).discover();
    ASSERT_EQ(found.size(), expected.size());
    EXPECT_EQ(found[2].runner, throughScript);
}

TEST(HeroicInstalls, TakesEachGamesOwnVariablesSwitchesWrappersAndArguments) {
    StoreHome home;
    const fs::path heroic = home / ".config/heroic";
    const fs::path game = home.game(home / "Games/Heroic/Jedi Knight");
    home.heroicInstalled(heroic, {{"1422648406", game.parent_path()}});
    const fs::path config =
        home.file(heroic / "GamesConfig/1422648406.json",
                  R"({"1422648406": {"winePrefix": "", "enableEsync": true, "enableFsync": false,
              "enviromentOptions": [{"key": "WINEDLLOVERRIDES", "value": "\"ddraw=n,b\""},
                                    {"key": "WINEESYNC", "value": "0"}, {"key": "", "value": "x"}],
              "wrapperOptions": [{"exe": "gamemoderun", "args": ""},
                                 {"exe": "taskset", "args": "--cpu-list '0,2'"}],
              "launcherArgs": "-windowed -path \"Mods\\\\My Mod\""}})");

    std::vector<Install> found = InstallDiscovery(home.folders(), disk).discover();
    ASSERT_EQ(found.size(), 1u);
    // Heroic sets its switches' variables after the player's.
    EXPECT_EQ(found[0].runner.launchOptions,
              (LaunchOptions{{{"WINEDLLOVERRIDES", "ddraw=n,b"}, {"WINEESYNC", "1"}},
                             {"gamemoderun", "taskset", "--cpu-list", "0,2"},
                             {"-windowed", "-path", "Mods\\My Mod"}}));

    // A wrapper whose arguments do not split is dropped with all the others.
    home.file(config, R"({"1422648406": {"wrapperOptions": [{"exe": "gamemoderun", "args": ""},
                                                            {"exe": "taskset", "args": "'0,2"}]}})");
    InstallsWarnings warnings;
    found = InstallDiscovery(home.folders(), disk).discover();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].runner.launchOptions, LaunchOptions{});
    EXPECT_TRUE(warnings.mention("quote is not closed")) << ::testing::PrintToString(warnings.lines());
}

TEST(LutrisInstalls, ReadsTheGamesTableAndEachGamesSettings) {
    StoreHome home;
    const fs::path data = home / ".local/share/lutris";
    const fs::path prefix = home / "Games/star-wars-jedi-knight";
    const fs::path program = home.game(prefix / "drive_c/GOG Games/Star Wars Jedi Knight - Dark Forces 2");
    home.game(home / "Games/native", "jk.exe");
    const fs::path wine = home.file(data / "runners/wine/lutris-GE-Proton8-26-x86_64/bin/wine");
    home.lutrisDatabase(data / "pga.db", {{"wine", prefix, "star-wars-jk-1700000000"},
                                          {"linux", home / "Games/native", "native-1700000001"},
                                          {"wine", home / "Games/other", "other-game-1700000002"}});
    // Older Lutris keeps the settings in ~/.config; the program is named relative to the game folder.
    home.file(
        ".config/lutris/games/star-wars-jk-1700000000.yml",
        "game:\n  exe: drive_c/GOG Games/Star Wars Jedi Knight - Dark Forces 2/JK.EXE\n  prefix: " +
            prefix.string() + "\n  args: -windowed -path 'Mods\\My Mod'\n" +
            "wine:\n  version: lutris-GE-Proton8-26-x86_64\n  esync: false\n  fsync: true\n"
            "  overrides:\n    ddraw: native,builtin\n    dsound: builtin\n    winemenubuilder: disabled\n"
            "    bad: sometimes\n"
            "system:\n  env:\n    DXVK_HUD: fps\n    WINEFSYNC: '0'\n  prefix_command: gamemoderun\n");
    home.file(".config/lutris/games/other-game-1700000002.yml", "game:\n  exe: /elsewhere/game.exe\n");

    // Newer Lutris (here the Flatpak) keeps them beside pga.db; its Wine version is not installed,
    // and its database was left in write-ahead-log mode.
    const fs::path flatpak = home / ".var/app/net.lutris.Lutris/data/lutris";
    const fs::path flatpakProgram = home.game(home / "Games/jk flatpak/drive_c/JK", "JediKnight.exe");
    home.lutrisDatabase(flatpak / "pga.db", {{"wine", home / "Games/jk flatpak", "jk-1700000003"}}, true);
    home.file(flatpak / "games/jk-1700000003.yml",
              "game:\n  exe: " + flatpakProgram.string() + "\nwine:\n  version: wine-gone\n");

    // The player's settings: the switch wins over a variable that does not switch Fsync on, and a
    // DLL override Wine would not understand is left out. Lutris switches Esync on by default.
    Runner configured = Runners::wine(wine, prefix);
    configured.launchOptions = {{{"DXVK_HUD", "fps"},
                                 {"WINEFSYNC", "1"},
                                 {"WINEDLLOVERRIDES", "ddraw=n,b;dsound=b;winemenubuilder="},
                                 {"WINEESYNC", "0"}},
                                {"gamemoderun"},
                                {"-windowed", "-path", "Mods\\My Mod"}};
    Runner bare = Runners::wine({}, home / "Games/jk flatpak");
    bare.launchOptions.environment = {{"WINEESYNC", "1"}};
    const std::vector<Install> expected{
        {Store::Lutris, program.parent_path(), program, configured},
        {Store::Lutris, flatpakProgram.parent_path(), flatpakProgram, bare},
    };
    InstallsWarnings warnings;
    EXPECT_EQ(InstallDiscovery(home.folders(), disk).discover(), expected);
    EXPECT_TRUE(warnings.mention("bad=sometimes"));
    EXPECT_EQ(warnings.lines().size(), 1u) << ::testing::PrintToString(warnings.lines());
}

// While Lutris runs, what it wrote last is only in pga.db-wal. Its files are copied, never opened
// where they are: nothing of its database is written, checkpointed or locked.
TEST(LutrisInstalls, ReadsWhatARunningLutrisHasOnlyInItsWriteAheadLog) {
    StoreHome home;
    const fs::path data = home / ".local/share/lutris";
    const fs::path older = home.game(home / "Games/older/drive_c/JK");
    const fs::path newer = home.game(home / "Games/newer/drive_c/JK");
    home.lutrisDatabase(data / "pga.db", {{"wine", older.parent_path(), "older-1"}}, true);
    StoreHome::LutrisConnection lutris(home, data / "pga.db", true);
    lutris.add({"wine", newer.parent_path(), "newer-2"});
    ASSERT_GT(fs::file_size(data / "pga.db-wal"), 0u) << "the newer game is in the log only";
    const auto before = snapshot(data);

    const std::vector<Install> expected{
        {Store::Lutris, older.parent_path(), older, Runners::wine({}, home / "Games/older")},
        {Store::Lutris, newer.parent_path(), newer, Runners::wine({}, home / "Games/newer")},
    };
    EXPECT_EQ(InstallDiscovery(home.folders(), disk).discover(), expected);
    EXPECT_EQ(snapshot(data), before);
    EXPECT_NO_THROW(lutris.add({"wine", home / "Games/third", "third-3"}));
}

// The disk, noting every path it is asked to look into or for.
class WatchedDisk : public LinuxFileSystem {
public:
    std::vector<std::string> listEntries(const std::string& path, EntryKinds kinds) override {
        asked.push_back(path);
        return LinuxFileSystem::listEntries(path, kinds);
    }
    void visitEntries(const std::string& path, EntryKinds kinds,
                      const std::function<void(std::string_view)>& visit) override {
        asked.push_back(path);
        LinuxFileSystem::visitEntries(path, kinds, visit);
    }
    EntryKind kindAt(const std::string& path) override {
        asked.push_back(path);
        return LinuxFileSystem::kindAt(path);
    }
    std::vector<std::string> listFolders(const std::string& folder) override {
        asked.push_back(folder);
        return LinuxFileSystem::listFolders(folder);
    }

    std::vector<std::string> asked;
};

// A library of thousands of uninstalled games costs a case-blind search of the disk for each one's
// missing folder: only folders that are there are looked into, and the game is still found by its
// folder, by a program its settings name in full, and by one they name inside its folder.
TEST(LutrisInstalls, LooksIntoNoMissingFolder) {
    StoreHome home;
    const fs::path data = home / ".local/share/lutris";
    const fs::path byFolder = home.game(home / "Games/jedi-knight");
    const fs::path byFullPath = home.game(home / "Spiele/JK/drive_c/JK", "jk.exe");
    const fs::path byInnerPath = home.game(home / "Games/dark forces 2/drive_c/GOG Games/JK");
    const fs::path noGame = home / "Games/another game";
    fs::create_directories(noGame);
    std::vector<StoreHome::LutrisGame> rows{{"wine", home / "Games/jedi-knight", "jedi-knight-1"},
                                            {"wine", "", "jk-2"},
                                            {"wine", home / "Games/dark forces 2", "df2-3"},
                                            {"wine", noGame, "another-game-4"}};
    home.file(data / "games/jk-2.yml", "game:\n  exe: " + byFullPath.string() + "\n");
    home.file(".config/lutris/games/df2-3.yml", "game:\n  exe: drive_c/GOG Games/JK/JK.EXE\n");
    for (int i = 0; i < 20; ++i) {
        const std::string name = "gone-" + std::to_string(i);
        // Missing below the home, below a folder there in another letter case, and named by settings.
        const fs::path folder = i % 3 == 0   ? home / "Games" / name
                                : i % 3 == 1 ? home / "games" / name
                                             : fs::path("/nowhere") / name;
        rows.push_back({"wine", i % 3 == 2 ? fs::path() : folder, name});
        if (i % 3 == 2)
            home.file(data / "games" / (name + ".yml"),
                      "game:\n  exe: " + (folder / "game.exe").string() + "\n");
    }
    home.lutrisDatabase(data / "pga.db", rows);

    WatchedDisk watched;
    std::vector<fs::path> programs;
    for (const Install& install : LutrisInstalls(home.folders(), watched).find())
        programs.push_back(install.program);
    EXPECT_EQ(programs, (std::vector<fs::path>{byFolder, byFullPath, byInnerPath}));
    const std::vector<fs::path> there{byFolder.parent_path(), byFullPath.parent_path(),
                                      byInnerPath.parent_path(), noGame};
    for (const std::string& path : watched.asked) {
        const bool inside = std::any_of(there.begin(), there.end(), [&](const fs::path& folder) {
            return path.starts_with(folder.string() + '/');
        });
        EXPECT_TRUE(inside) << path << " was looked for";
    }
}

// yaml-cpp's cost grows with the size and nesting of a settings file: one beyond either limit is
// skipped with a warning before it is parsed, and the game found without its settings.
TEST(LutrisInstalls, SkipsGameSettingsTooLargeOrNestedTooDeep) {
    StoreHome home;
    const fs::path program = home.game(home / "Games/jk/drive_c/JK");
    home.lutrisDatabase(".local/share/lutris/pga.db", {{"wine", program.parent_path(), "jk-1"}});
    const fs::path settings = home / ".local/share/lutris/games/jk-1.yml";
    const std::string read = "game:\n  prefix: " + (home / "own prefix").string() + "\n";
    const auto nested = [](int levels, const std::string& open, const std::string& close, bool indent) {
        std::string text;
        for (int i = 0; i < levels; ++i)
            text += (indent ? "\n" + std::string(2 * static_cast<std::size_t>(i), ' ') : "") + open;
        for (int i = 0; i < levels; ++i)
            text += close;
        return text + "\n";
    };
    struct Case {
        const char* name;
        std::string text;
        bool skipped;
    };
    const std::vector<Case> cases{
        {"settings as Lutris writes them",
         read + "system:\n  env:\n    DXVK_HUD: '[fps]'\n  gamemode: true\nwine:\n  dxvk: false\n", false},
        {"nested 30 levels", read + "deep:" + nested(29, "a:", "", true), false},
        {"one flow level", read + "list: {a: [1, 2], b: {c: d}}\n", false},
        {"larger than the limit", read + "# " + std::string(300 * 1024, 'x') + "\n", true},
        {"indented 40 levels", read + "deep:" + nested(39, "a:", "", true), true},
        {"40 flow brackets", read + "deep: " + nested(40, "[", "]", false), true},
        {"40 flow brackets over lines", read + "deep: " + nested(40, "{a: ", "}", true), true},
        {"40 sequence entries on a line", read + "deep:\n" + nested(40, "- ", "x", false), true},
    };
    for (const Case& c : cases) {
        home.file(settings, c.text);
        InstallsWarnings warnings;
        const std::vector<Install> found = InstallDiscovery(home.folders(), disk).discover();
        ASSERT_EQ(found.size(), 1u) << c.name;
        EXPECT_EQ(found[0].runner.prefix, c.skipped ? home / "Games/jk" : home / "own prefix") << c.name;
        EXPECT_EQ(warnings.mention(settings.string()), c.skipped) << c.name;
    }
}

// Native and Flatpak Heroic, Lutris and Steam can all name the one folder, spelled differently or
// through a link; the player has one install, run as the first store in the order names it.
TEST(InstallDiscovery, TakesEachGameFolderOnceFromTheFirstSourceNamingIt) {
    StoreHome home;
    const fs::path steamProgram = home.steamGame(home / ".local/share/Steam");
    const fs::path steamFolder = steamProgram.parent_path();
    fs::create_directory_symlink(steamFolder, home / "JK link");
    const fs::path program = home.game(home / "Games/JK");
    const fs::path native = home / ".config/heroic";
    const fs::path flatpak = home / ".var/app/com.heroicgameslauncher.hgl/config/heroic";
    home.heroicInstalled(native,
                         {{"1", home / "JK link"}, {"2", home / "Games/JK"}, {"3", home / "Games/JK/"}});
    home.heroicConfig(native, "2", home / "native prefix", "/opt/wine/bin/wine", "wine");
    home.heroicInstalled(flatpak, {{"2", home / "Games/../Games/./JK"}});
    home.heroicConfig(flatpak, "2", home / "flatpak prefix", "/opt/other/bin/wine", "wine");
    home.lutrisDatabase(".local/share/lutris/pga.db", {{"wine", home / "Games/JK", "jk-1"}});

    const std::vector<Install> installs = InstallDiscovery(home.folders(), disk).discover();
    ASSERT_EQ(storesOf(installs), (std::vector<Store>{Store::Steam, Store::Heroic}));
    EXPECT_EQ(installs[0].folder, steamFolder);
    EXPECT_EQ(installs[0].runner.prefix, home / ".local/share/Steam/steamapps/compatdata/32380/pfx");
    EXPECT_EQ(installs[1], (Install{Store::Heroic, program.parent_path(), program,
                                    Runners::wine("/opt/wine/bin/wine", home / "native prefix")}));
}

TEST(InstallDiscovery, TakesAFolderPickedByHandInThePrefixAroundIt) {
    StoreHome home;
    struct Case {
        const char* name;
        fs::path folder;
        std::string program; // "" for a folder without the game
        fs::path prefix;
    };
    const std::vector<Case> cases{
        {"inside a prefix", home / ".wine/drive_c/Games/Jedi Knight", "JK.EXE", home / ".wine"},
        {"inside a nested prefix", home / "p/drive_c/q/drive_c/JK", "jk.exe", home / "p/drive_c/q"},
        {"Steam's program name", home / "Bottles/jk/drive_c/JK", "JEDIKNIGHT.EXE", home / "Bottles/jk"},
        {"outside any prefix", home / "Spiele/Jedi Knight", "Jk.Exe", {}},
        {"a folder named drive_c is no prefix's", home / "odd/drive_c", "jk.exe", {}},
        {"no game here", home / ".wine/drive_c/Games/Empty", "", {}},
    };
    for (const Case& c : cases) {
        fs::create_directories(c.folder);
        if (c.program.empty()) {
            home.file(c.folder / "readme.txt");
            EXPECT_EQ(InstallDiscovery(home.folders(), disk).pickedByHand(c.folder), std::nullopt) << c.name;
            continue;
        }
        const fs::path program = home.game(c.folder, c.program);
        EXPECT_EQ(InstallDiscovery(home.folders(), disk).pickedByHand(c.folder),
                  (Install{Store::PickedByHand, c.folder, program, Runners::wine({}, c.prefix)}))
            << c.name;
    }
}

TEST(GameProgramPath, PrefersJkExeAndTakesOnlyFiles) {
    StoreHome home;
    const fs::path both = home / "both";
    home.game(both, "JediKnight.exe");
    const fs::path jk = home.game(both, "jk.EXE");
    EXPECT_EQ(findGameProgram(disk, both), jk);

    fs::create_directories(home / "folders/jk.exe");
    fs::create_symlink(home / "nowhere", home / "folders/JediKnight.exe");
    EXPECT_EQ(findGameProgram(disk, home / "folders"), std::nullopt);
    EXPECT_EQ(findGameProgram(disk, home / "missing"), std::nullopt);
}

// Runs the test inside a folder, and goes back afterwards.
class WorkingFolder {
public:
    explicit WorkingFolder(const fs::path& folder) : m_previous(fs::current_path()) {
        fs::current_path(folder);
    }
    ~WorkingFolder() { fs::current_path(m_previous); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    fs::path m_previous;
};

// Read against the program's working folder, a relative path in a store file could name anything.
TEST(InstallDiscovery, IgnoresRelativePathsInStoreFiles) {
    StoreHome home;
    home.game(home / "Games/JK");
    home.heroicInstalled(home / ".config/heroic", {{"1422648406", "Games/JK"}});
    home.lutrisDatabase(".local/share/lutris/pga.db", {{"wine", "", "jk-1"}});
    home.file(".local/share/lutris/games/jk-1.yml", "game:\n  exe: Games/JK/JK.EXE\n");
    home.steamGame(home / "SteamLibrary");
    home.file(".local/share/Steam/steamapps/libraryfolders.vdf",
              "\"libraryfolders\" { \"1\" { \"path\" \"SteamLibrary\" } }");

    const WorkingFolder inHome(home / "");
    EXPECT_EQ(InstallDiscovery(home.folders(), disk).discover(), std::vector<Install>{});
}

// One install in each store; each case breaks one store file in one way.
class BrokenStoreFiles : public ::testing::Test {
protected:
    BrokenStoreFiles() {
        const fs::path steam = home / ".local/share/Steam";
        const fs::path library = home / "SteamLibrary";
        home.file(steam / "steamapps/libraryfolders.vdf",
                  "\"libraryfolders\" { \"0\" { \"path\" \"" + library.string() + "\" } }");
        home.steamGame(library);
        home.proton(steam / "steamapps/common/Proton 8.0");
        home.file(steam / "config/config.vdf", "\"InstallConfigStore\" { }");

        const fs::path heroic = home / ".config/heroic";
        const fs::path heroicGame = home.game(home / "Games/Heroic/Jedi Knight");
        home.heroicInstalled(heroic, {{"1422648406", heroicGame.parent_path()}});
        home.heroicConfig(heroic, "1422648406", home / "prefix", "/usr/bin/wine", "wine");

        const fs::path prefix = home / "Games/jk";
        home.game(prefix / "drive_c/JK");
        home.lutrisDatabase(".local/share/lutris/pga.db", {{"wine", prefix, "jk-1"}});
        home.file(".local/share/lutris/games/jk-1.yml",
                  "game:\n  exe: " + (prefix / "drive_c/JK/JK.EXE").string() + "\n");
    }

    StoreHome home;
};

TEST_F(BrokenStoreFiles, SkipThatStoreWithAWarningAndKeepTheOthers) {
    using Break = std::function<void(const fs::path&)>;
    const Break truncate = [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); };
    const Break binary = [](const fs::path& file) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << std::string("\0\x01\x02{\xff\xfe\"\0\x08", 9);
    };
    const Break huge = [](const fs::path& file) { fs::resize_file(file, 65 * 1024 * 1024); };
    const Break pipe = [](const fs::path& file) {
        fs::remove(file);
        ::mkfifo(file.c_str(), 0600);
    };
    const Break loop = [](const fs::path& file) {
        fs::remove(file);
        fs::create_symlink(file, file);
    };
    const Break notAMap = [](const fs::path& file) {
        std::ofstream(file, std::ios::trunc) << "- just\n- a list\n";
    };

    struct Case {
        const char* name;
        fs::path file;
        Break breakIt;
        std::vector<Store> found;
    };
    const std::vector<Store> all{Store::Steam, Store::Heroic, Store::Lutris};
    const std::vector<Case> cases{
        {"truncated library list",
         ".local/share/Steam/steamapps/libraryfolders.vdf",
         truncate,
         {Store::Heroic, Store::Lutris}},
        {"binary library list",
         ".local/share/Steam/steamapps/libraryfolders.vdf",
         binary,
         {Store::Heroic, Store::Lutris}},
        {"huge library list",
         ".local/share/Steam/steamapps/libraryfolders.vdf",
         huge,
         {Store::Heroic, Store::Lutris}},
        {"library list is a pipe",
         ".local/share/Steam/steamapps/libraryfolders.vdf",
         pipe,
         {Store::Heroic, Store::Lutris}},
        {"library list in a link loop",
         ".local/share/Steam/steamapps/libraryfolders.vdf",
         loop,
         {Store::Heroic, Store::Lutris}},
        // The manifest only names the folder, and the game is in the usual one.
        {"binary app manifest", "SteamLibrary/steamapps/appmanifest_32380.acf", binary, all},
        {"truncated Steam settings", ".local/share/Steam/config/config.vdf", truncate, all},
        {"truncated Heroic list",
         ".config/heroic/gog_store/installed.json",
         truncate,
         {Store::Steam, Store::Lutris}},
        {"Heroic list is a pipe",
         ".config/heroic/gog_store/installed.json",
         pipe,
         {Store::Steam, Store::Lutris}},
        {"binary Heroic game settings", ".config/heroic/GamesConfig/1422648406.json", binary, all},
        {"truncated Lutris database", ".local/share/lutris/pga.db", truncate, {Store::Steam, Store::Heroic}},
        {"binary Lutris database", ".local/share/lutris/pga.db", binary, {Store::Steam, Store::Heroic}},
        {"huge Lutris database", ".local/share/lutris/pga.db", huge, {Store::Steam, Store::Heroic}},
        {"broken Lutris game settings",
         ".local/share/lutris/games/jk-1.yml",
         binary,
         {Store::Steam, Store::Heroic}},
        {"Lutris game settings not a map",
         ".local/share/lutris/games/jk-1.yml",
         notAMap,
         {Store::Steam, Store::Heroic}},
    };
    ASSERT_EQ(storesOf(InstallDiscovery(home.folders(), disk).discover()), all);
    for (const Case& c : cases) {
        const fs::path file = home / c.file;
        const fs::path kept = file.string() + ".kept";
        fs::rename(file, kept);
        fs::copy_file(kept, file);
        c.breakIt(file);

        InstallsWarnings warnings;
        EXPECT_EQ(storesOf(InstallDiscovery(home.folders(), disk).discover()), c.found) << c.name;
        EXPECT_TRUE(warnings.mention(file.string())) << c.name;

        fs::remove(file);
        fs::rename(kept, file);
    }
}

} // namespace
