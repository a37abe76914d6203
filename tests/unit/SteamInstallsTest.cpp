#include "installs/InstallDiscovery.h"
#include "installs/Runners.h"
#include "linux/LinuxFileSystem.h"
#include "support/AppInfoWriter.h"
#include "support/InstallPrinters.h"
#include "support/InstallsWarnings.h"
#include "support/StoreHome.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Variables = std::vector<std::pair<std::string, std::string>>;

namespace {

// The disk the stores' installs are looked for on.
LinuxFileSystem disk;

std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// libraryfolders.vdf as current clients write it.
std::string libraryFolders(const std::vector<fs::path>& libraries) {
    std::string text = "\"libraryfolders\"\n{\n\t\"contentstatsid\"\t\t\"-4710316342430216297\"\n";
    for (std::size_t i = 0; i < libraries.size(); ++i)
        text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t" + quoted(libraries[i]) +
                "\n\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t}\n\t}\n";
    return text + "}\n";
}

// The older form, numbers mapped straight to paths.
std::string olderLibraryFolders(const std::vector<fs::path>& libraries) {
    std::string text = "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1589136398\"\n";
    for (std::size_t i = 0; i < libraries.size(); ++i)
        text += "\t\"" + std::to_string(i + 1) + "\"\t\t" + quoted(libraries[i]) + "\n";
    return text + "}\n";
}

std::string compatToolMapping(const std::string& app, const std::string& tool) {
    return "\"InstallConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n\t\t\t{\n"
           "\t\t\t\t\"CompatToolMapping\"\n\t\t\t\t{\n\t\t\t\t\t\"" +
           app + "\"\n\t\t\t\t\t{\n\t\t\t\t\t\t\"name\"\t\t\"" + tool +
           "\"\n\t\t\t\t\t\t\"config\"\t\t\"\"\n\t\t\t\t\t\t\"priority\"\t\t\"250\"\n"
           "\t\t\t\t\t}\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
}

Runner protonRunner(const fs::path& wine, const fs::path& compatData, const fs::path& client) {
    return Runner{wine,
                  wine.parent_path() / "wineserver",
                  compatData / "pfx",
                  {{"WINEPREFIX", (compatData / "pfx").string()},
                   {"STEAM_COMPAT_DATA_PATH", compatData.string()},
                   {"STEAM_COMPAT_CLIENT_INSTALL_PATH", client.string()}},
                  {}};
}

TEST(SteamInstalls, FindsTheGameInASecondLibraryWithItsPrefixElsewhereOnTheMappedProton) {
    StoreHome home;
    const fs::path root = home / ".local/share/Steam";
    const fs::path second = home / "Spiele Plätte/SteamLibrary";
    home.file(root / "steamapps/libraryfolders.vdf",
              libraryFolders({root, second, "/media/gone/SteamLibrary"}));
    const fs::path program = home.steamGame(second);
    // The prefix stayed in the first library when the game was moved.
    fs::create_directories(root / "steamapps/compatdata/32380/pfx/drive_c");
    const fs::path proton8 = home.proton(root / "steamapps/common/Proton 8.0");
    home.proton(second / "steamapps/common/Proton 9.0 (Beta)");
    home.file(root / "config/config.vdf", compatToolMapping("32380", "proton_8"));
    fs::create_directories(home / ".steam");
    fs::create_directory_symlink(root, home / ".steam/steam");
    fs::create_directory_symlink(home / ".steam/steam", home / ".steam/root");

    InstallsWarnings warnings;
    const std::vector<Install> expected{{Store::Steam, program.parent_path(), program,
                                         protonRunner(proton8, root / "steamapps/compatdata/32380", root)}};
    EXPECT_EQ(InstallDiscovery(home.folders(), disk).discover(), expected);
    EXPECT_EQ(warnings.lines(), std::vector<std::string>{}) << "a library on a missing drive is no fault";
}

// An account of loginusers.vdf; an empty MostRecent leaves the key out, as some clients do.
struct Login {
    std::string steamId;
    std::string mostRecent;
    std::string timestamp = "1700000000";
};

// loginusers.vdf as the client writes it: each account under its SteamID64.
std::string loginUsers(const std::vector<Login>& accounts) {
    std::string text = "\"users\"\n{\n";
    for (const Login& login : accounts) {
        text += "\t\"" + login.steamId + "\"\n\t{\n\t\t\"AccountName\"\t\t\"player\"\n";
        if (!login.mostRecent.empty())
            text += "\t\t\"MostRecent\"\t\t\"" + login.mostRecent + "\"\n";
        text += "\t\t\"Timestamp\"\t\t\"" + login.timestamp + "\"\n\t}\n";
    }
    return text + "}\n";
}

// localconfig.vdf with the launch options of the game (the text as Steam escapes it), in the
// letter case apps has in some clients.
std::string localConfig(const std::string& escapedOptions) {
    return "\"UserLocalConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"valve\"\n\t\t{\n\t\t\t\"Steam\"\n\t\t\t{"
           "\n"
           "\t\t\t\t\"apps\"\n\t\t\t\t{\n\t\t\t\t\t\"32380\"\n\t\t\t\t\t{"
           "\n\t\t\t\t\t\t\"LastPlayed\"\t\t\"1\"\n"
           "\t\t\t\t\t\t\"LaunchOptions\"\t\t\"" +
           escapedOptions + "\"\n\t\t\t\t\t}\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
}

// The options are the last account's: userdata is named by the account id, the SteamID64 less
// the first individual account's.
TEST(SteamInstalls, TakesTheLaunchOptionsOfTheAccountThatLoggedInLast) {
    StoreHome home;
    const fs::path root = home / ".local/share/Steam";
    home.steamGame(root);
    home.file(root / "config/loginusers.vdf",
              loginUsers({{"76561197960265730", "0"}, {"76561197960278073", "1"}}));
    home.file(root / "userdata/2/config/localconfig.vdf", localConfig("-earlier-account"));
    const fs::path config = root / "userdata/12345/config/localconfig.vdf";
    home.file(config, localConfig("WINEDLLOVERRIDES=\\\"ddraw=n,b\\\" gamemoderun %command% -windowed"));

    std::vector<Install> found = InstallDiscovery(home.folders(), disk).discover();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].runner.launchOptions,
              (LaunchOptions{{{"WINEDLLOVERRIDES", "ddraw=n,b"}}, {"gamemoderun"}, {"-windowed"}}));
    EXPECT_EQ(found[0].runner.environment,
              Runners::wine({}, root / "steamapps/compatdata/32380/pfx").environment)
        << "the store's own variables stay apart";

    // Options that would need a shell are not used in part, and the log says why.
    home.file(config, localConfig("gamemoderun %command% -path \\\"Mods"));
    InstallsWarnings warnings;
    found = InstallDiscovery(home.folders(), disk).discover();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].runner.launchOptions, LaunchOptions{});
    EXPECT_TRUE(warnings.mention(config.string())) << ::testing::PrintToString(warnings.lines());
    EXPECT_TRUE(warnings.mention("quote is not closed"));
}

// Accounts 1, 2 and 3 (SteamID64 76561197960265729 to ...731), each with its own options.
TEST(SteamInstalls, TakesTheNewestLoginWhenNoAccountIsMarkedMostRecent) {
    const std::string first = "76561197960265729";
    const std::string second = "76561197960265730";
    const std::string third = "76561197960265731";
    const struct {
        const char* name;
        std::vector<Login> logins;
        std::vector<std::string> expected; // the game arguments used; none for no account
        bool logsTheChoice;
    } cases[]{
        {"none marked: the newest stamp, wherever it stands",
         {{first, "0", "1700000000"}, {second, "0", "1700000900"}, {third, "0", "1700000500"}},
         {"-account-2"},
         true},
        {"no MostRecent keys at all",
         {{first, "", "1600000000"}, {third, "", "1700000000"}},
         {"-account-3"},
         true},
        {"MostRecent wins over a newer stamp",
         {{first, "0", "1700000900"}, {second, "1", "1600000000"}, {third, "0", "1700000500"}},
         {"-account-2"},
         false},
        {"a stamp that is no number counts as none",
         {{first, "0", "1600000000"}, {second, "0", "soon"}, {third, "0", "-5"}},
         {"-account-1"},
         true},
        {"the newest stamp on a key that names no account is passed over",
         {{first, "0", "1600000000"}, {"player", "0", "1700000000"}},
         {"-account-1"},
         true},
        {"no stamps and none marked", {{first, "0", ""}, {second, "", ""}}, {}, false},
    };
    for (const auto& each : cases) {
        StoreHome home;
        const fs::path root = home / ".local/share/Steam";
        home.steamGame(root);
        home.file(root / "config/loginusers.vdf", loginUsers(each.logins));
        for (const char* account : {"1", "2", "3"})
            home.file(root / "userdata" / account / "config/localconfig.vdf",
                      localConfig(std::string("%command% -account-") + account));

        InstallsWarnings log;
        const std::vector<Install> found = InstallDiscovery(home.folders(), disk).discover();
        ASSERT_EQ(found.size(), 1u) << each.name;
        EXPECT_EQ(found[0].runner.launchOptions.gameArguments, each.expected) << each.name;
        EXPECT_EQ(log.infoMentions("MostRecent"), each.logsTheChoice) << each.name;
    }
}

// snapd can keep the data of snaps in ~/.snap/data rather than ~/snap.
TEST(SteamInstalls, FindsTheSnapInSnapdsHiddenHomeFolder) {
    StoreHome home;
    const fs::path game = home.steamGame(home / ".snap/data/steam/common/.local/share/Steam");

    const std::vector<Install> found = InstallDiscovery(home.folders(), disk).discover();

    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].folder, game.parent_path());
    EXPECT_EQ(found[0].store, Store::Steam);
}

TEST(SteamInstalls, FindsEveryClientAndCountsASharedLibraryOnce) {
    StoreHome home;
    const fs::path native = home / ".local/share/Steam";
    const fs::path flatpak = home / ".var/app/com.valvesoftware.Steam/.local/share/Steam";
    const fs::path snap = home / "snap/steam/common/.local/share/Steam";
    const fs::path shared = home / "Shared Library";
    const fs::path nativeGame = home.steamGame(native, "JK Custom");
    fs::create_directories(native / "steamapps/compatdata/32380");
    home.file(flatpak / "steamapps/libraryfolders.vdf", libraryFolders({flatpak, shared}));
    const fs::path sharedGame = home.steamGame(shared);
    fs::create_directories(shared / "steamapps/compatdata/32380");
    // A prefix in another library of the same client is only taken when the game's own has none.
    fs::create_directories(flatpak / "steamapps/compatdata/32380");
    // Some clients keep the listing in config/ only, in the older form.
    home.file(snap / "config/libraryfolders.vdf", olderLibraryFolders({shared}));
    fs::create_directories(snap / "steamapps");

    const std::vector<Install> expected{
        {Store::Steam, nativeGame.parent_path(), nativeGame,
         Runners::wine({}, native / "steamapps/compatdata/32380/pfx")},
        {Store::Steam, sharedGame.parent_path(), sharedGame,
         Runners::wine({}, shared / "steamapps/compatdata/32380/pfx")},
    };
    EXPECT_EQ(InstallDiscovery(home.folders(), disk).discover(), expected);
}

TEST(SteamInstalls, LooksWhereXdgDataHomeSays) {
    StoreHome home;
    const fs::path program = home.steamGame(home / "xdg data/Steam");
    const HomeFolders folders = HomeFolders::of(home / "", (home / "xdg data").c_str(), "relative/config");
    EXPECT_EQ(folders.configHome, home / ".config") << "a relative XDG folder counts as unset";

    const std::vector<Install> found = InstallDiscovery(folders, disk).discover();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].program, program);
}

TEST(SteamInstalls, ChoosesTheProtonSteamWould) {
    struct Case {
        const char* name;
        std::string config;                                     // config/config.vdf, if any
        std::vector<std::pair<std::string, std::string>> tools; // folder below the root, build folder
        std::string compatibilityTool; // compatibilitytool.vdf of the first tools.d folder
        std::string expected;          // the Wine's folder below the root; "" for none
    };
    const std::string ge = "compatibilitytools.d/GE-Proton9-1";
    const std::vector<Case> cases{
        {"newest without a mapping",
         "",
         {{"steamapps/common/Proton 7.0", "dist"}, {"steamapps/common/Proton 8.0", "files"}, {ge, "files"}},
         "",
         ge + "/files"},
        {"mapped to an older release",
         compatToolMapping("32380", "proton_7"),
         {{"steamapps/common/Proton 7.0", "dist"}, {"steamapps/common/Proton 8.0", "files"}},
         "",
         "steamapps/common/Proton 7.0/dist"},
        {"mapped to a point release",
         compatToolMapping("32380", "proton_513"),
         {{"steamapps/common/Proton 5.13", "dist"}, {"steamapps/common/Proton 8.0", "files"}},
         "",
         "steamapps/common/Proton 5.13/dist"},
        {"mapped to Experimental",
         compatToolMapping("32380", "proton_experimental"),
         {{"steamapps/common/Proton - Experimental", "files"}, {"steamapps/common/Proton 8.0", "files"}},
         "",
         "steamapps/common/Proton - Experimental/files"},
        {"mapped to a tool by the name its own file gives",
         compatToolMapping("32380", "GE-Proton8-26"),
         {{"compatibilitytools.d/ge8/build", "files"}, {"steamapps/common/Proton 9.0", "files"}},
         R"("compatibilitytools" { "compat_tools" { "GE-Proton8-26" { "install_path" "build" "display_name" "GE" } } })",
         "compatibilitytools.d/ge8/build/files"},
        {"the mapping for every game",
         compatToolMapping("0", "proton_8"),
         {{"steamapps/common/Proton 8.0", "files"}, {"steamapps/common/Proton 9.0", "files"}},
         "",
         "steamapps/common/Proton 8.0/files"},
        {"mapped to a Proton that is gone",
         compatToolMapping("32380", "proton_6"),
         {{"steamapps/common/Proton 7.0", "dist"}, {"steamapps/common/Proton 8.0", "files"}},
         "",
         "steamapps/common/Proton 8.0/files"},
        {"no Proton holds a Wine", "", {}, "", ""},
    };
    for (const Case& c : cases) {
        StoreHome home;
        const fs::path root = home / ".steam/steam";
        const fs::path program = home.steamGame(root);
        if (!c.config.empty())
            home.file(root / "config/config.vdf", c.config);
        for (const auto& [folder, build] : c.tools)
            home.proton(root / folder, build);
        if (!c.compatibilityTool.empty())
            home.file(root / "compatibilitytools.d/ge8/compatibilitytool.vdf", c.compatibilityTool);
        home.file(root / "steamapps/common/Proton EasyAntiCheat Runtime/version", "no Wine in here");

        const std::vector<Install> found = InstallDiscovery(home.folders(), disk).discover();
        ASSERT_EQ(found.size(), 1u) << c.name;
        EXPECT_EQ(found[0].program, program) << c.name;
        const fs::path compatData = root / "steamapps/compatdata/32380";
        EXPECT_EQ(found[0].runner, c.expected.empty()
                                       ? Runners::wine({}, compatData / "pfx")
                                       : protonRunner(root / c.expected / "bin/wine", compatData, root))
            << c.name;
    }
}

// A Valve tool installed as Steam installs it: its app manifest naming its folder in common/.
fs::path valveTool(const StoreHome& home, const fs::path& library, const std::string& appId,
                   const std::string& folder) {
    home.file(library / "steamapps" / ("appmanifest_" + appId + ".acf"),
              "\"AppState\" { \"appid\" \"" + appId + "\" \"installdir\" \"" + folder + "\" }");
    return home.proton(library / "steamapps/common" / folder);
}

std::string customTool(const std::string& name, const std::string& installPath) {
    return "\"compatibilitytools\" { \"compat_tools\" { \"" + name + "\" { \"install_path\" \"" +
           installPath + "\" \"display_name\" \"" + name +
           "\" \"from_oslist\" \"windows\" \"to_oslist\" \"linux\" } } }";
}

TEST(SteamInstalls, ResolvesToolNamesAsSteamDoes) {
    const std::vector<ManifestTool> manifest{{"proton_9", 2805730, ""},
                                             {"proton_316", 961940, "proton_316_beta"},
                                             {"proton_8", 2348590, ""},
                                             {"proton_experimental", 1493710, ""}};
    struct Case {
        std::string name;
        std::string config;
        AppInfoVersion version;
        std::string expected; // the tool folder below the home folder whose Wine runs the game
    };
    const std::vector<Case> cases{
        {"an alias the folder's name does not spell", compatToolMapping("32380", "proton_316_beta"),
         AppInfoVersion::V27, ".local/share/Steam/steamapps/common/Proton 3.16 Beta"},
        {"the manifest's app, not a folder of a similar name", compatToolMapping("32380", "proton_9"),
         AppInfoVersion::V28, "Library/steamapps/common/Proton 9.0 (Beta)"},
        {"the mapping for every game", compatToolMapping("0", "proton_experimental"), AppInfoVersion::V29,
         ".local/share/Steam/steamapps/common/Proton - Experimental"},
        {"a custom tool by its own name, not its folder's", compatToolMapping("32380", "GE-Proton9-7"),
         AppInfoVersion::V29, "extra tools/ge-custom"},
        {"a custom tool declared beside the folders it names", compatToolMapping("32380", "Luxtorpeda-Wine"),
         AppInfoVersion::V29, "system tools/lux/build"},
        {"a tool the manifest knows but that is not installed", compatToolMapping("32380", "proton_8"),
         AppInfoVersion::V29, "extra tools/ge-custom"},
        {"nothing mapped", "", AppInfoVersion::V28, "extra tools/ge-custom"},
    };
    for (const Case& c : cases) {
        StoreHome home;
        const fs::path root = home / ".local/share/Steam";
        const fs::path library = home / "Library";
        home.file(root / "steamapps/libraryfolders.vdf", libraryFolders({root, library}));
        home.steamGame(root);
        if (!c.config.empty())
            home.file(root / "config/config.vdf", c.config);
        home.file(root / "appcache/appinfo.vdf",
                  appInfoFile(c.version, {{10, {Kv::string("name", "x")}}, steamPlayManifests(manifest)}));
        valveTool(home, root, "961940", "Proton 3.16 Beta");
        valveTool(home, root, "1493710", "Proton - Experimental");
        valveTool(home, library, "2805730", "Proton 9.0 (Beta)");
        valveTool(home, root, "2230260", "Proton 9.0");
        home.file(home / "extra tools/ge-custom/compatibilitytool.vdf", customTool("GE-Proton9-7", "."));
        home.proton(home / "extra tools/ge-custom");
        home.file(home / "system tools/compatibilitytool.vdf", customTool("Luxtorpeda-Wine", "lux/build"));
        home.proton(home / "system tools/lux/build");

        HomeFolders folders = home.folders();
        folders.steamCompatToolFolders = {home / "extra tools", home / "system tools"};
        InstallsWarnings warnings;
        const std::vector<Install> found = InstallDiscovery(folders, disk).discover();
        ASSERT_EQ(found.size(), 1u) << c.name;
        EXPECT_EQ(found[0].runner.wine, home / c.expected / "files/bin/wine") << c.name;
    }
}

TEST(SteamInstalls, FallsBackToFolderNamesWithoutAReadableManifest) {
    for (const std::string& appInfo : {std::string(), std::string("\x29\x44\x56\x07 cut short")}) {
        StoreHome home;
        const fs::path root = home / ".local/share/Steam";
        home.steamGame(root);
        home.file(root / "config/config.vdf", compatToolMapping("32380", "proton_8"));
        if (!appInfo.empty())
            home.file(root / "appcache/appinfo.vdf", appInfo);
        const fs::path proton8 = home.proton(root / "steamapps/common/Proton 8.0");
        home.proton(root / "steamapps/common/Proton 9.0");

        InstallsWarnings warnings;
        const std::vector<Install> found = InstallDiscovery(home.folders(), disk).discover();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].runner.wine, proton8);
        EXPECT_EQ(warnings.lines().size(), appInfo.empty() ? 0u : 1u) << "a broken appinfo.vdf is named once";
    }
}

TEST(SteamInstalls, FindsFlatpakAndWindowsSpellings) {
    StoreHome home;
    const fs::path flatpak = home / ".var/app/com.valvesoftware.Steam/data/Steam";
    // A library carried over from Windows spells its folder SteamApps.
    const fs::path windows = home / "Windows Library";
    home.file(flatpak / "steamapps/libraryfolders.vdf", libraryFolders({flatpak, windows}));
    home.file(windows / "SteamApps/appmanifest_32380.acf",
              "\"AppState\" { \"appid\" \"32380\" \"installdir\" \"Jedi Knight\" }");
    const fs::path program = home.game(windows / "SteamApps/common/Jedi Knight", "JK.EXE");
    fs::create_directories(windows / "SteamApps/compatdata/32380");
    const fs::path proton = home.proton(windows / "SteamApps/common/Proton 7.0");

    const std::vector<Install> expected{
        {Store::Steam, program.parent_path(), program,
         protonRunner(proton, windows / "SteamApps/compatdata/32380", flatpak)}};
    EXPECT_EQ(InstallDiscovery(home.folders(), disk).discover(), expected);
}

TEST(SteamInstalls, GetsPastLinkLoops) {
    StoreHome home;
    const fs::path root = home / ".local/share/Steam";
    const fs::path program = home.steamGame(root);
    fs::create_directories(home / ".steam");
    fs::create_directory_symlink(home / ".steam/steam", home / ".steam/steam");
    fs::create_directory_symlink(home / "loop b", home / "loop a");
    fs::create_directory_symlink(home / "loop a", home / "loop b");
    home.file(root / "steamapps/libraryfolders.vdf", libraryFolders({root, home / "loop a"}));
    fs::create_symlink(root / "steamapps/manifest loop", root / "steamapps/manifest loop");

    const std::vector<Install> found = InstallDiscovery(home.folders(), disk).discover();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].program, program);
}

// Each library costs a look inside it: a listing naming thousands is read only to a bound, with a
// warning naming it. Libraries repeated or missing do not count towards it.
TEST(SteamInstalls, TakesOnlyTheFirstFewHundredLibrariesOfAListing) {
    StoreHome home;
    const fs::path root = home / ".local/share/Steam";
    std::vector<fs::path> libraries;
    for (int i = 0; i < 400; ++i) {
        libraries.push_back(home / ("Library " + std::to_string(i)));
        fs::create_directories(libraries.back());
        libraries.push_back(home / "Library 0");
        libraries.push_back(home / ("Gone " + std::to_string(i)));
    }
    home.file(root / "steamapps/libraryfolders.vdf", libraryFolders(libraries));
    const fs::path taken = home.steamGame(home / "Library 250");
    home.steamGame(home / "Library 300");

    InstallsWarnings warnings;
    const std::vector<Install> found = InstallDiscovery(home.folders(), disk).discover();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].program, taken);
    ASSERT_EQ(warnings.lines().size(), 1u);
    EXPECT_NE(warnings.lines()[0].find((root / "steamapps/libraryfolders.vdf").string()), std::string::npos);
}

} // namespace

namespace {

// Steam runs Proton through the script its toolmanifest.vdf names, inside the runtime the manifest
// requires, wherever that runtime is installed; the game's app is named to both.
TEST(SteamInstalls, RunsProtonThroughItsScriptAndTheRuntimeItRequires) {
    struct Case {
        const char* name;
        std::string protonManifest; // "" for none; its command line, or the whole file
        std::string required;       // the app the manifest requires
        bool runtimeInstalled;
        std::vector<std::string> expected; // the tools' words below the home folder, "|" between tools
    };
    const std::string proton = "Library/steamapps/common/Proton 8.0";
    const std::string runtime = "Library/steamapps/common/SteamLinuxRuntime_sniper/_v2-entry-point";
    const std::vector<Case> cases{
        {"the runtime and the script",
         "/proton %verb%",
         "1628350",
         true,
         {runtime, "--verb=waitforexitandrun", "--", "|", proton + "/proton", "waitforexitandrun"}},
        {"no runtime installed: the script alone",
         "/proton %verb%",
         "1628350",
         false,
         {proton + "/proton", "waitforexitandrun"}},
        {"a required app that is not a runtime",
         "/proton %verb%",
         "../1628350",
         true,
         {proton + "/proton", "waitforexitandrun"}},
        {"a manifest of the first version",
         "\"manifest\" { \"commandline\" \"/proton run\" \"commandline_waitforexitandrun\" \"/proton "
         "waitforexitandrun\" }",
         "",
         true,
         {proton + "/proton", "waitforexitandrun"}},
        {"no manifest: Wine runs bare", "", "", true, {}},
        {"a program outside Proton's folder",
         "/../SteamLinuxRuntime_sniper/_v2-entry-point %verb%",
         "",
         true,
         {}},
        {"a program that is not there", "/proton-gone %verb%", "1628350", true, {}},
    };
    for (const Case& c : cases) {
        StoreHome home;
        const fs::path root = home / ".local/share/Steam";
        home.file(root / "steamapps/libraryfolders.vdf", libraryFolders({root, home / "Library"}));
        home.steamGame(root);
        const fs::path wine = home.proton(home / proton);
        home.script(home / proton / "proton", "#!/bin/sh\n");
        if (c.protonManifest.starts_with("\"manifest\""))
            home.file(home / proton / "toolmanifest.vdf", c.protonManifest);
        else if (!c.protonManifest.empty())
            home.toolManifest(home / proton, c.protonManifest, c.required);
        if (c.runtimeInstalled)
            home.steamRuntime(home / "Library", "#!/bin/sh\n");

        const std::vector<Install> found = InstallDiscovery(home.folders(), disk).discover();
        ASSERT_EQ(found.size(), 1u) << c.name;
        const Runner& runner = found[0].runner;
        EXPECT_EQ(runner.wine, wine) << c.name;
        std::vector<std::string> words;
        for (const CompatTool& tool : runner.tools) {
            if (!words.empty())
                words.emplace_back("|");
            EXPECT_EQ(tool.manifest, fs::path(tool.command.front()).parent_path() / "toolmanifest.vdf")
                << c.name;
            for (const std::string& word : tool.command)
                words.push_back(word[0] == '/' ? fs::path(word).lexically_relative(home / "").string()
                                               : word);
        }
        EXPECT_EQ(words, c.expected) << c.name;
        Variables appIds;
        for (const auto& [name, value] : runner.environment)
            if (value == "32380")
                appIds.emplace_back(name, value);
        const Variables steamSets{
            {"SteamAppId", "32380"}, {"SteamGameId", "32380"}, {"STEAM_COMPAT_APP_ID", "32380"}};
        EXPECT_EQ(appIds, c.expected.empty() ? Variables{} : steamSets) << c.name;
        EXPECT_EQ(runner.prefix, root / "steamapps/compatdata/32380/pfx") << c.name;
    }
}

} // namespace
