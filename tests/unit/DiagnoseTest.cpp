#include "diagnose/Diagnosis.h"
#include "support/StoreHome.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
    steam.runner = {protonWine,
                    protonWine.parent_path() / "wineserver",
                    "/games/steamapps/compatdata/32380/pfx",
                    {{"WINEPREFIX", "/games/steamapps/compatdata/32380/pfx"},
                     {"STEAM_COMPAT_DATA_PATH", "/games/steamapps/compatdata/32380"}},
                    {{{"WINEDLLOVERRIDES", "ddraw=n,b"}}, {"gamemoderun"}, {"-windowed", "two words"}}};
    Install heroic;
    heroic.store = Store::Heroic;
    heroic.folder = "/games/Star Wars Jedi Knight - Dark Forces 2";
    heroic.program = heroic.folder / "JK.EXE";
    heroic.runner.wine = "/gone/wine";

    const std::string text = diagnosis(
        {"2.1.0.0",
         "/home/p/.config/Oxbrindle/Oxbrindle.ini",
         {steam, heroic},
         {"", "", (dir.path() / "bin").string(), false},
         [](const WineCommand& command) { return "version of " + command.wine.filename().string(); }});

    EXPECT_THAT(text, HasSubstr("Settings: /home/p/.config/Oxbrindle/Oxbrindle.ini\n"));
    EXPECT_THAT(text, HasSubstr("Kernel runs 32-bit programs: no\n"));
    EXPECT_THAT(text, HasSubstr("Installs found: 2\n"));
    EXPECT_THAT(text, HasSubstr("  Steam: /games/steamapps/common/Star Wars Jedi Knight\n"
                                "    program: JediKnight.exe\n"
                                "    wine: " +
                                protonWine.string() + " (version of wine)\n"));
    // The player's own launch options are told from the store's variables.
    EXPECT_THAT(text, HasSubstr("    environment: STEAM_COMPAT_DATA_PATH=/games/steamapps/compatdata/32380\n"
                                "    environment: WINEDLLOVERRIDES=ddraw=n,b (Steam launch options)\n"
                                "    prefix: /games/steamapps/compatdata/32380/pfx\n"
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
