#include "wine/WineInstallation.h"

#include "core/running/WineProblems.h"
#include "support/CapturedMessages.h"
#include "support/TempDir.h"
#include "wine/WineGameWindows.h"

#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path executable(const TempDir& dir, const std::string& relative) {
    fs::path path = dir.file(relative, "#!/bin/sh\n");
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

struct Layout {
    const char* name;
    const char* wine;               // the command as the player names it
    std::vector<const char*> files; // everything else the installation holds
    bool runs32Bit;
};

class WineLayouts : public ::testing::TestWithParam<Layout> {};

TEST_P(WineLayouts, Tells32BitSupportFromTheInstalledFiles) {
    TempDir dir;
    for (const char* file : GetParam().files)
        dir.file(file);
    const fs::path wine = executable(dir, GetParam().wine);
    EXPECT_EQ(WineInstallation::runs32BitPrograms(wine), GetParam().runs32Bit);
}

INSTANTIATE_TEST_SUITE_P(
    Installations, WineLayouts,
    ::testing::Values(
        // Debian's wine64 alone ships a stray 32-bit zlib1.dll, not a 32-bit Wine.
        Layout{"DebianWine64Only",
               "usr/bin/wine",
               {"usr/lib/wine/wine64", "usr/lib/x86_64-linux-gnu/wine/x86_64-windows/ntdll.dll",
                "usr/lib/x86_64-linux-gnu/wine/i386-windows/zlib1.dll"},
               false},
        Layout{"DebianWithWine32",
               "usr/bin/wine",
               {"usr/lib/wine/wine", "usr/lib/i386-linux-gnu/wine/i386-windows/ntdll.dll"},
               true},
        Layout{"DebianLoaderNamedDirectly",
               "usr/lib/wine/wine64",
               {"usr/lib/i386-linux-gnu/wine/i386-windows/ntdll.dll"},
               true},
        Layout{"OptBuild",
               "opt/wine-staging/bin/wine",
               {"opt/wine-staging/lib/wine/i386-windows/ntdll.dll"},
               true},
        Layout{"OptBuild64BitOnly",
               "opt/wine-64/bin/wine",
               {"opt/wine-64/lib64/wine/x86_64-windows/ntdll.dll"},
               false}),
    [](const auto& layout) { return std::string(layout.param.name); });

TEST(WineInstallation, FollowsALinkToTheInstallation) {
    TempDir dir;
    dir.file("opt/wine-staging/lib/wine/i386-windows/ntdll.dll");
    const fs::path wine = executable(dir, "opt/wine-staging/bin/wine");
    fs::create_directories(dir.path() / "home/player/bin");
    fs::create_symlink(wine, dir.path() / "home/player/bin/wine");
    EXPECT_TRUE(WineInstallation::runs32BitPrograms(dir.path() / "home/player/bin/wine"));
}

std::string peFile(std::uint32_t headerOffset, const std::string& signature, std::uint16_t machine) {
    std::string bytes(headerOffset, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    for (int i = 0; i < 4; ++i)
        bytes[0x3c + i] = static_cast<char>(headerOffset >> (8 * i));
    bytes += signature;
    bytes += static_cast<char>(machine & 0xff);
    bytes += static_cast<char>(machine >> 8);
    return bytes;
}

TEST(WineInstallation, ReadsTheMachineOfAWindowsProgram) {
    TempDir dir;
    EXPECT_EQ(
        WineInstallation::peMachine(dir.file("i386.exe", peFile(0x80, std::string("PE\0\0", 4), 0x14c))),
        0x14c);
    EXPECT_EQ(
        WineInstallation::peMachine(dir.file("amd64.exe", peFile(0x40, std::string("PE\0\0", 4), 0x8664))),
        0x8664);

    const std::vector<std::pair<const char*, std::string>> notPrograms{
        {"empty", ""},
        {"only MZ", "MZ"},
        {"ELF", "\x7f"
                "ELF" +
                    std::string(60, '\0')},
        {"NE header", peFile(0x80, std::string("NE\0\0", 4), 0x14c)},
        {"cut short", peFile(0x80, std::string("PE\0\0", 4), 0x14c).substr(0, 0x85)},
        {"header offset past the end",
         peFile(0x80, std::string("PE\0\0", 4), 0x14c).replace(0x3f, 1, "\x7f")},
    };
    for (const auto& [name, bytes] : notPrograms)
        EXPECT_EQ(WineInstallation::peMachine(dir.file("x.exe", bytes)), std::nullopt) << name;
    EXPECT_EQ(WineInstallation::peMachine(dir.path() / "missing.exe"), std::nullopt);
}

TEST(WineInstallation, FindsTheWineThePlayerNamedOrElseTheOneInPath) {
    TempDir dir;
    const fs::path inPath = executable(dir, "bin/wine");
    const fs::path staging = executable(dir, "opt/bin/wine");
    executable(dir, "bin/wine-devel");
    dir.file("notrun/wine"); // not executable
    const std::string path = (dir.path() / "notrun").string() + ":" + (dir.path() / "bin").string();

    EXPECT_EQ(WineInstallation::find("", path).path, inPath);
    EXPECT_EQ(WineInstallation::find(staging.string(), path).path, staging);
    EXPECT_EQ(WineInstallation::find("wine-devel", path).path, dir.path() / "bin/wine-devel");

    const auto missing = WineInstallation::find((dir.path() / "notrun/wine").string(), path);
    EXPECT_EQ(missing.path, std::nullopt);
    EXPECT_TRUE(missing.fromPlayer);
    EXPECT_NE(missingWine(missing).find(dir.path() / "notrun/wine"), std::string::npos);
    EXPECT_EQ(WineInstallation::find("", (dir.path() / "notrun").string()).path, std::nullopt);
}

TEST(WineGameWindows, TakesTheHelperBesideTheBinaryOrElseTheInstalledOne) {
    TempDir build;
    const fs::path beside = build.file("oxbrindle-windows.exe");
    EXPECT_EQ(WineGameWindows::defaultHelper(build.path()), beside);

    TempDir installed;
    const fs::path helper = installed.file("libexec/oxbrindle/oxbrindle-windows.exe");
    fs::create_directories(installed.path() / "bin");
    EXPECT_EQ(WineGameWindows::defaultHelper(installed.path() / "bin"), helper);
}

TEST(WineGameWindows, RunsThe32BitHelperWhereWineRuns32BitPrograms) {
    TempDir dir;
    const std::string helper = dir.file("oxbrindle-windows.exe").string();
    EXPECT_EQ(WineGameWindows::helperFor(helper, true), helper) << "no 32-bit build beside it";
    const std::string helper32 = dir.file("oxbrindle-windows32.exe").string();
    EXPECT_EQ(WineGameWindows::helperFor(helper, true), helper32);
    EXPECT_EQ(WineGameWindows::helperFor(helper, false), helper);
}

std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Whether a program this process started is still running (an ended one that is not yet reaped
// counts as ended).
bool childRunning() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        std::getline(stat, text);
        // The name in parentheses may hold anything, blanks included.
        const std::size_t nameEnd = text.rfind(')');
        if (nameEnd == std::string::npos)
            continue;
        std::istringstream fields(text.substr(nameEnd + 1));
        char state = 0;
        pid_t parent = 0;
        if (fields >> state >> parent && parent == getpid() && state != 'Z')
            return true;
    }
    return false;
}

// A launch whose Wine is wine, in prefix.
LaunchPlan launchWith(const fs::path& wine, const std::string& prefix = "/games/prefix") {
    LaunchPlan plan;
    plan.command = {wine.string(), "start", "/d", "Z:\\games", "jk.lnk"};
    plan.environment = {{"WINEPREFIX", prefix}, {"WINESERVER", (wine.parent_path() / "wineserver").string()}};
    plan.folder = "/games/";
    plan.programRunner = {wine.string()};
    plan.runs32BitPrograms = false;
    return plan;
}

TEST(WineGameWindows, AHelperThatNeverGetsReadyIsNotStartedOverAndOver) {
    TempDir dir;
    const fs::path log = dir.path() / "starts";
    const fs::path wine =
        dir.file("wine", "#!/bin/sh\necho \"started in $WINEPREFIX\" >> '" + log.string() + "'\nexit 1\n");
    fs::permissions(wine, fs::perms::owner_all);
    CapturedMessages messages;
    WineGameWindows windows(dir.file("oxbrindle-windows.exe").string());
    windows.useLaunch(launchWith(wine, "/first"));
    // Every tick looks for the window, as the launch's ticks do, until the helper is given up on:
    // a start is noticed to have ended only on a later tick, and each one has written its line by then.
    const auto tickUntil = [&](const std::function<bool()>& done) {
        return QTest::qWaitFor(
            [&] {
                EXPECT_EQ(windows.findByTitle("Jedi Knight"), std::nullopt);
                return done();
            },
            30000);
    };
    ASSERT_TRUE(tickUntil([&] { return messages.anyHolds("keeps ending before it is ready"); }));
    EXPECT_EQ(linesOf(log), std::vector<std::string>(3, "started in /first"));

    // Further ticks start nothing: once no program of this test runs, each one started has written
    // its line.
    ASSERT_TRUE(tickUntil([] { return !childRunning(); })) << "the helper given up on keeps being started";
    EXPECT_EQ(linesOf(log).size(), 3u) << "the helper given up on was started again";

    // Another launch starts it afresh.
    windows.useLaunch(launchWith(wine, "/second"));
    ASSERT_TRUE(tickUntil([&] { return linesOf(log).size() > 3; }));
    EXPECT_EQ(linesOf(log).back(), "started in /second");
}

// Stands in for Wine running the window helper: answers every lookup of "Jedi Knight" with handle,
// any other with 0, and every retitling with ok, writing each request to log.
fs::path scriptedHelperWine(const TempDir& dir, const fs::path& log, const std::string& handle) {
    const std::string script = R"(#!/bin/sh
echo "$* WINEPREFIX=$WINEPREFIX WINESERVER=$WINESERVER" > 'LOG.start'
echo ready
while read -r request id rest; do
  echo "$request $id $rest" >> 'LOG'
  case "$request" in
    find) if [ "$rest" = 'Jedi Knight' ]; then echo "$id HANDLE"; else echo "$id 0"; fi ;;
    title) echo "$id ok" ;;
  esac
done
)";
    QString text = QString::fromStdString(script);
    text.replace(QStringLiteral("LOG"), QString::fromStdString(log.string()));
    text.replace(QStringLiteral("HANDLE"), QString::fromStdString(handle));
    fs::path wine = dir.file("wine", text.toStdString());
    fs::permissions(wine, fs::perms::owner_all);
    return wine;
}

TEST(WineGameWindows, OnlyAPositiveHandleIsAWindowAndItIsRetitledByThatHandle) {
    // The game's kind of program keeps a handle as a signed 32-bit number, and takes one that reads
    // as zero or less for no window.
    const struct {
        const char* handle;
        bool window;
    } cases[] = {{"65570", true}, {"1", true},           {"0", false},
                 {"-4", false},   {"2147483648", false}, {"none", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        TempDir dir;
        const fs::path log = dir.path() / "requests";
        WineGameWindows windows(dir.file("oxbrindle-windows.exe").string(), std::chrono::seconds(5));
        windows.useLaunch(launchWith(scriptedHelperWine(dir, log, c.handle)));

        // Lookups find nothing until the helper is ready; the launch asks again on every tick.
        std::optional<GameWindow> found;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                found = windows.findByTitle("Jedi Knight");
                return !linesOf(log).empty();
            },
            10000));
        EXPECT_EQ(found.has_value(), c.window);
        EXPECT_EQ(windows.findByTitle("Jedi Knight - 7"), std::nullopt);
        if (!found)
            continue;
        EXPECT_EQ(windows.findByTitle("Jedi Knight"), found);
        windows.retitle(*found, "Jedi Knight - 42");
        EXPECT_THAT(linesOf(log).back(),
                    ::testing::MatchesRegex("title [0-9]+ " + std::string(c.handle) + " Jedi Knight - 42"));
    }
}

// The helper sees only the windows of its own wineserver: it runs as the launch plan runs one more
// program beside the game, and a launch with another Wine or prefix gets a helper of its own.
TEST(WineGameWindows, TheHelperJoinsTheWineServerOfTheLaunch) {
    TempDir dir;
    const fs::path log = dir.path() / "requests";
    const fs::path wine = scriptedHelperWine(dir, log, "65570");
    const std::string helper = dir.file("oxbrindle-windows.exe").string();
    const std::string helper32 = dir.file("oxbrindle-windows32.exe").string();
    WineGameWindows windows(helper, std::chrono::seconds(5));
    const auto startedWith = [&](const LaunchPlan& plan) {
        windows.useLaunch(plan);
        EXPECT_TRUE(QTest::qWaitFor([&] { return windows.findByTitle("Jedi Knight").has_value(); }, 10000));
        return linesOf(log.string() + ".start");
    };

    LaunchPlan first = launchWith(wine, "/compatdata/32380/pfx");
    first.environment.emplace_back("WINEDLLOVERRIDES", "ddraw=n,b");
    const std::string server = (dir.path() / "wineserver").string();
    EXPECT_EQ(startedWith(first),
              std::vector<std::string>{helper + " WINEPREFIX=/compatdata/32380/pfx WINESERVER=" + server});
    LaunchPlan second = launchWith(wine, "/games/prefix");
    second.runs32BitPrograms = true;
    EXPECT_EQ(startedWith(second),
              std::vector<std::string>{helper32 + " WINEPREFIX=/games/prefix WINESERVER=" + server});
}

} // namespace
