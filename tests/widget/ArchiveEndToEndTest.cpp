// Archives dropped on the window go all the way through the real reader and installer into the game
// folder: what a player sees of a download, from the drop to the list.
#include "archive/LibArchives.h"
#include "core/content/ArchiveInstaller.h"
#include "fakes/FakePlatform.h"
#include "support/AfterStart.h"
#include "support/AnotherDisk.h"
#include "support/FolderSnapshot.h"
#include "support/TempDir.h"
#include "support/TestArchives.h"
#include "support/TheMainWindow.h"
#include "support/Widgets.h"
#include "ui/AppController.h"
#include "ui/ArchiveInstallDialog.h"
#include "ui/ChoiceList.h"
#include "ui/ContentDetailsWindow.h"
#include "ui/MainWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

class ArchiveEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.file("jk.exe");
        game.folder("Mods/Existing");
        fake.settingsStorage.set("JKPath", QString::fromStdString(game.folder()));
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(waitForTheRestOfTheStart(fake.tray));
    }

    // Hands the archives over as the file manager's "Open With" does, and confirms what is asked.
    void open(const fs::path& archive) {
        const std::size_t boxes = fake.boxes.shown.size();
        theMainWindow().installArchives({QString::fromStdString(archive.string())}, std::nullopt);
        confirmNext(boxes);
    }

    // Either a confirmation comes, and is confirmed, or a box past the first boxes says why there is
    // nothing to confirm.
    void confirmNext(std::size_t boxes) {
        ArchiveInstallDialog* asked = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            asked = theMainWindow().findChild<ArchiveInstallDialog*>();
            return (asked && asked->isVisible()) || fake.boxes.shown.size() > boxes;
        }));
        if (asked && asked->isVisible())
            child<QPushButton>(*asked, "installButton").click();
    }

    QString lastBox() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !fake.boxes.shown.empty(); }, 10000));
        return fake.boxes.shown.empty() ? QString() : fake.boxes.shown.back().text;
    }

    TempDir game;
    TempDir downloads;
    FakePlatform fake;
    LibArchives reader;
    ArchiveInstaller installer{reader, fake.files, fake.trash};
    Platform platform{fake.files,        fake.settingsStorage,
                      fake.instance,     fake.handOver,
                      fake.boxes,        fake.tray,
                      fake.http,         fake.keys,
                      fake.keyboard,     fake.urls,
                      fake.addresses,    fake.shortcuts,
                      fake.launchProbes, fake.starter,
                      fake.windows,      fake.installs,
                      fake.trash,        installer};
    AppController app{platform};
};

TEST_F(ArchiveEndToEndTest, AWrappedModArchiveLandsInModsAndIsListed) {
    const fs::path zip = downloads.path() / "Aardvark Mod.zip";
    writeTestArchive(zip, {"zip", "", "", ""},
                     {{"Aardvark/"},
                      {"Aardvark/readme.txt", "An aardvark.\r\n"},
                      {"Aardvark/episode/aardvark.gob", std::string(4096, 'g')}});

    open(zip);

    EXPECT_EQ(lastBox(), "Aardvark Mod installed: 2 files, 4.0 KB");
    EXPECT_TRUE(fs::is_regular_file(game.path() / "Mods/Aardvark Mod/episode/aardvark.gob"));
    EXPECT_TRUE(fs::is_regular_file(game.path() / "Mods/Aardvark Mod/readme.txt"));
    ChoiceList& mods = child<ChoiceList>(theMainWindow(), "modList");
    bool listed = false;
    for (int row = 0; row < mods.count(); ++row)
        listed = listed || mods.itemText(row) == QStringLiteral("Aardvark Mod");
    EXPECT_TRUE(listed);
    EXPECT_TRUE(fs::exists(zip)) << "the archive itself is never changed";

    // "Details…" shows what it holds, read off the GUI thread.
    Q_EMIT theMainWindow().detailsRequested(QString::fromStdString(game.folder() + "Mods/Aardvark Mod"));
    ContentDetailsWindow* details = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (details = topLevel<ContentDetailsWindow>()) != nullptr; }));
    EXPECT_TRUE(details->isVisible());
    EXPECT_EQ(child<QLabel>(*details, "nameLabel").text(), "Aardvark Mod");
    EXPECT_EQ(child<QLabel>(*details, "readmeLabel").text(), "An aardvark.");
}

// Cogs made later as a link to another disk is followed, and the unpacking beside the pack shows
// nowhere in the list.
TEST_F(ArchiveEndToEndTest, ACogPackLandsInACogsFolderLinkedToAnotherDisk) {
    const AnotherDisk found = findAnotherDisk(game.path());
    if (!found.folder)
        GTEST_SKIP() << "No second file system takes new folders here: " << found.passedOver;
    const TempDir elsewhere(*found.folder);
    elsewhere.folder("Cogs/Older Pack");
    fs::create_directory_symlink(elsewhere.path() / "Cogs", game.path() / "Cogs");
    ChoiceList& packs = child<ChoiceList>(theMainWindow(), "cogPackList");
    ASSERT_TRUE(QTest::qWaitFor([&] { return packs.count() == 1; }));
    const fs::path zip = downloads.path() / "Force Cogs.zip";
    writeTestArchive(zip, {"zip", "", "", ""},
                     {{"cogs/force_jump.cog", "# jump\r\n"}, {"cogs/force_pull.cog", "# pull\r\n"}});

    open(zip);

    EXPECT_EQ(lastBox(), "Force Cogs installed: 2 files, 16 bytes");
    EXPECT_TRUE(fs::is_regular_file(elsewhere.path() / "Cogs/Force Cogs/force_pull.cog"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return packs.count() == 2; }));
    QStringList listed;
    for (int row = 0; row < packs.count(); ++row)
        listed << packs.itemText(row);
    listed.sort();
    EXPECT_EQ(listed, QStringList({QStringLiteral("Force Cogs"), QStringLiteral("Older Pack")}));
    for (const auto& entry : fs::directory_iterator(elsewhere.path() / "Cogs"))
        EXPECT_FALSE(entry.path().filename().string().starts_with(UnpackFolderPrefix)) << entry.path();
}

TEST_F(ArchiveEndToEndTest, ModsZippedSideBySideLandAsAModFolderEach) {
    const fs::path zip = downloads.path() / "Two Mods.zip";
    writeTestArchive(zip, {"zip", "", "", ""},
                     {{"readme.txt", "Two mods.\r\n"},
                      {"Alpha/"},
                      {"Alpha/alpha.gob", std::string(2048, 'a')},
                      {"Beta/"},
                      {"Beta/beta.gob", std::string(2048, 'b')}});

    open(zip);
    EXPECT_EQ(lastBox(), "Alpha installed: 2 files, 2.0 KB");
    confirmNext(1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return fake.boxes.shown.size() == 2; }, 10000));
    EXPECT_EQ(fake.boxes.shown.back().text, "Beta installed: 2 files, 2.0 KB");

    const std::map<std::string, std::string> mods{{"Alpha", "folder"},
                                                  {"Alpha/alpha.gob", std::string(2048, 'a')},
                                                  {"Alpha/readme.txt", "Two mods.\r\n"},
                                                  {"Beta", "folder"},
                                                  {"Beta/beta.gob", std::string(2048, 'b')},
                                                  {"Beta/readme.txt", "Two mods.\r\n"},
                                                  {"Existing", "folder"}};
    EXPECT_EQ(snapshot(game.path() / "Mods"), mods);
}

// Every hostile archive leaves the game folder as it was, with a message that names the trouble.
TEST_F(ArchiveEndToEndTest, HostileArchivesLeaveTheGameFolderAsItWas) {
    struct Case {
        const char* file;
        TestArchiveFormat format;
        std::vector<TestEntry> entries;
        const char* told; // a part of the message
    };
    const std::vector<Case> cases{
        {"escape.zip", {"zip", "", "", ""}, {{"mod/ok.txt", "x"}, {"../../outside.txt", "x"}}, "outside.txt"},
        {"absolute.tar", {"pax", "", "", ""}, {{"/tmp/absolute.txt", "x"}}, "absolute.txt"},
        {"locked.zip",
         {"zip", "", "zip:encryption=zipcrypt", "secret"},
         {{"mod/a.txt", "x"}},
         "password-protected"},
        {"bomb.zip",
         {"zip", "", "", ""},
         {{"mod/zeros.bin", std::string(101 * 1024 * 1024, '\0')}},
         "more than a hundred times its size"},
    };
    const auto before = snapshot(game.path());
    std::size_t boxes = 0;
    for (const Case& c : cases) {
        const fs::path archive = downloads.path() / c.file;
        writeTestArchive(archive, c.format, c.entries);
        open(archive);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fake.boxes.shown.size() > boxes; }, 10000)) << c.file;
        boxes = fake.boxes.shown.size();
        EXPECT_TRUE(fake.boxes.shown.back().text.contains(QString::fromUtf8(c.told)))
            << c.file << ": " << fake.boxes.shown.back().text.toStdString();
        EXPECT_EQ(snapshot(game.path()), before) << c.file;
    }
}

} // namespace
