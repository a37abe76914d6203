// Archives handed to the program at its start, installed one after the other through its own windows
// as a player does it with the keyboard: the Install dialog, the progress of the unpacking and the
// box that tells how it went, on a real X display with a window manager, unpacked by libarchive into
// a game folder on disk.
#include "support/FolderSnapshot.h"
#include "support/QtPrinters.h"
#include "support/RunningProgram.h"
#include "support/TestArchives.h"
#include "support/XWindows.h"

#include <QProcess>
#include <QThread>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace XWindows;
namespace fs = std::filesystem;

namespace {

// Long enough for the box to come back, were anything of the progress left running behind it: it
// shows itself half a second after the unpacking starts and refreshes every tenth of one.
constexpr unsigned long ReadingMilliseconds = 1500;

// Sixteen thousand files of 2.5 KB, 40 MB that no compression makes smaller, in folders of a hundred:
// an unpacking of seconds, well past the half second the progress waits, from an archive within what
// the program accepts of its packing.
std::vector<TestEntry> manyFiles(const std::string& top) {
    std::mt19937_64 random(16000);
    std::vector<TestEntry> entries;
    for (int file = 0; file < 16000; ++file) {
        std::string content(2560, '\0');
        for (std::size_t at = 0; at < content.size(); at += sizeof(std::uint64_t)) {
            const std::uint64_t value = random();
            std::memcpy(content.data() + at, &value, sizeof value);
        }
        entries.emplace_back(top + "/episode/" + std::to_string(file / 100) + "/" + std::to_string(file) +
                                 ".bin",
                             std::move(content));
    }
    return entries;
}

// One archive to install, its files below one top folder, and what the player sees of it.
struct Install {
    const char* archive;
    std::vector<TestEntry> files;
    bool progressShows; // the unpacking takes long enough for the progress to come up
    bool installs;      // else it is refused well into the unpacking
};

// A byte most of the way through the files changed: a checksum that does not match there, read only
// as that file is unpacked, late enough that the progress has come up on a fast machine too (the
// central directory, which lists the files, is in the last few percent).
void damage(const fs::path& file) {
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    const auto late = static_cast<std::streamoff>(fs::file_size(file) / 10 * 9);
    bytes.seekg(late);
    const char original = static_cast<char>(bytes.get());
    bytes.seekp(late);
    bytes.put(static_cast<char>(~original));
}

// What the game folder holds with the mod's files installed in Mods as mod: every folder on the way
// and every file with its content.
void addInstalled(std::map<std::string, std::string>& game, const std::string& mod,
                  const std::vector<TestEntry>& files) {
    for (const TestEntry& file : files) {
        fs::path at = fs::path("Mods") / mod / file.name.substr(file.name.find('/') + 1);
        game[at.string()] = file.content;
        while ((at = at.parent_path()) != "Mods")
            game[at.string()] = "folder";
    }
}

class ArchiveInstallXTest : public ::testing::Test {
protected:
    void SetUp() override {
        program.home().folder("Game/Mods/ModA");
        program.seedSettings("[Settings]\nJKPath=" + gameFolder() + "\nFirstRun=ran ;p\n");
    }

    // Writes the archive into Downloads and returns its path.
    QString write(const Install& install, const TestArchiveFormat& format) const {
        const fs::path folder = program.home().path() / "Downloads";
        fs::create_directories(folder);
        writeTestArchive(folder / install.archive, format, install.files);
        return QString::fromStdString((folder / install.archive).string());
    }

    std::string gameFolder() const { return program.home().folder() + "Game/"; }

    // The program's windows on screen, its icon in the tray left out.
    static QStringList shownWindows() {
        QStringList shown;
        for (const QString& id : programWindows(true))
            if (!embedded(id) || managed(id))
                shown << id;
        return shown;
    }
    static QString activeWindow() { return RunningProgram::tool("xdotool", {"getactivewindow"}).trimmed(); }

    // Confirms the Install dialog with Return, waits for the box that tells how it went, reads it a
    // while and answers it with Return.
    void installThroughTheDialogs(const Install& install, const QString& path) {
        SCOPED_TRACE(install.archive);
        QString asked;
        ASSERT_TRUE(waitUntil(
            [&] {
                const QStringList found = RunningProgram::windowsTitled("Install from archive", 0);
                asked = found.size() == 1 ? found[0] : QString();
                return !asked.isEmpty() && activeWindow() == asked;
            },
            30000))
            << "no Install dialog with the keyboard; shown: " << shownWindows().join(' ').toStdString()
            << ", active: " << activeWindow().toStdString();
        keys({"Return"});

        // The log tells how it ended before the box comes up: a window besides the main one that was
        // up before the log told is the progress, and the box is the one window besides those.
        const QString told = (install.installs ? "Installed " : "Not installing ") + path;
        QStringList progress;
        QString box;
        ASSERT_TRUE(waitUntil(
            [&] {
                QStringList others = shownWindows();
                others.removeAll(main);
                others.removeAll(asked);
                if (!program.log().contains(told)) {
                    for (const QString& window : others)
                        if (!progress.contains(window))
                            progress << window;
                    return false;
                }
                for (const QString& window : progress)
                    others.removeAll(window);
                box = others.size() == 1 ? others[0] : QString();
                return !box.isEmpty();
            },
            60000))
            << "no box told how it went; shown: " << shownWindows().join(' ').toStdString();
        EXPECT_EQ(!progress.isEmpty(), install.progressShows);

        QThread::msleep(ReadingMilliseconds);
        EXPECT_EQ(shownWindows(), (QStringList{main, box})) << "the box is not alone over the main window";
        EXPECT_EQ(activeWindow(), box) << "the box does not have the keyboard";
        keys({"Return"});
        EXPECT_TRUE(waitUntil([&] { return !shownWindows().contains(box); })) << "Return left the box open";
    }

    RunningProgram program;
    QString main;
};

// Whatever the end of an unpacking, the box that tells of it is the player's to answer, and the next
// archive follows; at the end the main window alone is left, and it takes input again.
TEST_F(ArchiveInstallXTest, EachEndOfAnUnpackingLeavesTheBoxAndThenTheNextArchiveToThePlayer) {
    const std::vector<Install> installs{
        {"Quick Mod.zip",
         {{"Quick/episode/quick.gob", std::string(4096, 'q')}, {"Quick/readme.txt", "Quick."}},
         false,
         true},
        {"Big Mod.zip", manyFiles("Big"), true, true},
        {"Damaged Mod.zip", manyFiles("Damaged"), true, false},
    };
    const TestArchiveFormat stored{"zip", "", "zip:compression=store", ""};
    const QStringList paths{write(installs[0], {"zip", "", "", ""}), write(installs[1], stored),
                            write(installs[2], stored)};
    damage(paths[2].toStdString());

    QProcess& running = program.start({}, paths);
    const QStringList windows = RunningProgram::windowsTitled("Oxbrindle", 15000);
    ASSERT_EQ(windows.size(), 1) << "no main window appeared";
    main = windows[0];
    for (std::size_t at = 0; at < installs.size(); ++at)
        ASSERT_NO_FATAL_FAILURE(installThroughTheDialogs(installs[at], paths[at]));

    std::map<std::string, std::string> game{{"Mods", "folder"}, {"Mods/ModA", "folder"}};
    addInstalled(game, "Quick Mod", installs[0].files);
    addInstalled(game, "Big Mod", installs[1].files);
    // Not printed: forty megabytes.
    EXPECT_TRUE(snapshot(gameFolder()) == game) << "the game folder holds other than the two mods";

    EXPECT_EQ(shownWindows(), QStringList{main});
    // The "?" button at the main window's top right corner opens About.
    clickAt(main, QPoint(464, 12));
    EXPECT_EQ(RunningProgram::windowsTitled("About:", 5000).size(), 1) << "the main window takes no clicks";
    EXPECT_EQ(running.state(), QProcess::Running);
}

} // namespace
