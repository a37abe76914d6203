#include "core/settings/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "support/TempDir.h"
#include "support/TheMainWindow.h"
#include "support/Widgets.h"
#include "support/ZDrive.h"
#include "ui/AppController.h"
#include "ui/ChoiceList.h"
#include "ui/MainWindow.h"
#include "ui/SettingsWindow.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class LaunchTest : public MainWindowFixture {
protected:
    void select(ChoiceList& list, const std::string& name) {
        for (int index = 0; index < list.count(); ++index)
            if (list.itemName(index) == name)
                return list.setItemSelected(index, true);
        FAIL() << "no item " << name;
    }

    void launch() { child<QPushButton>(form, "launchButton").click(); }
};

// The order of the steps of a launch, and the shortcut's path and target, are LauncherTest's; here
// is what the window adds: the mod and packs ticked in its lists, and it steps aside for the game.
TEST_F(LaunchTest, TheTickedModAndPackGoToTheGameWhileTheWindowStepsAside) {
    game.file("jk.exe");
    game.folder("Mods/MyMod");
    game.folder("Mods/Other");
    game.file("Cogs/PackA/new.cog");
    game.file("Cogs/PackB/old.cog");
    startWith(game.folder());
    select(child<ChoiceList>(form, "modList"), "MyMod");
    select(child<ChoiceList>(form, "cogPackList"), "PackA");
    child<QCheckBox>(app.settingsWindow(), "windowGuiBox").setChecked(true);

    bool sawOrder = false;
    fake.starter.whileStarting = [&] {
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(fake.shortcuts.saves().size(), 1u);
        EXPECT_TRUE(fs::exists(game.path() / "Resource/Cog/new.cog"));
        EXPECT_FALSE(fs::exists(game.path() / "Resource/Cog/old.cog")) << "an unticked pack was installed";
        sawOrder = true;
    };
    launch();

    EXPECT_TRUE(sawOrder);
    ASSERT_EQ(fake.shortcuts.saves().size(), 1u);
    EXPECT_EQ(fake.shortcuts.saves().front().shortcut.arguments, " -windowgui -path Mods\\MyMod");
    ASSERT_EQ(fake.starter.calls.size(), 1u);
    EXPECT_EQ(
        fake.starter.calls[0].command,
        (std::vector<std::string>{"/usr/bin/wine", "start", "/d", zDrivePathOf(game.folder()), "jk.lnk"}));
    EXPECT_EQ(fake.starter.calls[0].folder, game.folder());
    EXPECT_TRUE(fake.boxes.shown.empty());
}

TEST_F(LaunchTest, ArgumentsArePrefixChosenByTheWindowedSettingsThenTheModUnchanged) {
    // windowgui is switched on first, then windowguitextlog, as the player would tick them.
    struct Case {
        const char* what;
        bool windowGui, textLog;
        std::vector<std::string> mods;
        std::string selected;
        std::string expected;
    };
    const Case cases[] = {
        {"both asked for: the second is refused",
         true,
         true,
         {"ModA"},
         "ModA",
         " -windowgui -path Mods\\ModA"},
        {"windowgui only", true, false, {"ModA"}, "ModA", " -windowgui -path Mods\\ModA"},
        {"windowguitextlog only",
         false,
         true,
         {"ModA"},
         "ModA",
         " -devmode -verbose 2 -windowgui -path Mods\\ModA"},
        {"neither", false, false, {"ModA"}, "ModA", " -path Mods\\ModA"},
        {"no mod selected", false, false, {"ModA", "ModB"}, "", " -path Mods\\"},
        {"empty list", true, false, {}, "", " -windowgui -path Mods\\"},
        {"blanks and quotes",
         false,
         false,
         {"My \"Big\" Mod"},
         "My \"Big\" Mod",
         " -path Mods\\My \"Big\" Mod"},
        {"one of several",
         false,
         true,
         {"A", "B", "C"},
         "C",
         " -devmode -verbose 2 -windowgui -path Mods\\C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        folder.file("jk.exe");
        for (const std::string& mod : c.mods)
            folder.folder("Mods/" + mod);
        FakePlatform platform;
        AppController application{platform.platform};
        platform.settingsStorage.set("JKPath", QString::fromStdString(folder.folder()));
        ASSERT_TRUE(application.start());
        if (!c.selected.empty()) {
            ChoiceList& mods = child<ChoiceList>(theMainWindow(), "modList");
            for (int index = 0; index < mods.count(); ++index)
                if (mods.itemName(index) == c.selected)
                    mods.setItemSelected(index, true);
        }
        child<QCheckBox>(application.settingsWindow(), "windowGuiBox").setChecked(c.windowGui);
        child<QCheckBox>(application.settingsWindow(), "textLogBox").setChecked(c.textLog);

        child<QPushButton>(theMainWindow(), "launchButton").click();

        ASSERT_EQ(platform.shortcuts.saves().size(), 1u);
        EXPECT_EQ(platform.shortcuts.saves().front().shortcut.arguments, c.expected);
        EXPECT_EQ(platform.starter.calls.size(), 1u);
        EXPECT_TRUE(platform.boxes.shown.empty());
    }
}

TEST_F(LaunchTest, HandMadeCogsAreMovedAsideAndThePlayerToldOnceWhereWithTheFolderOffered) {
    game.file("jk.exe");
    game.file("Cogs/PackA/new.cog");
    game.file("Resource/Cog/mine.cog", "hand made");
    game.file("Resource/Cog/Force.cog", "from some forum");
    startWith(game.folder());
    select(child<ChoiceList>(form, "cogPackList"), "PackA");
    fake.boxes.answer = [](const FakeMessageBoxes::Shown&) { return MessageAnswer::OpenFolder; };
    bool startedAfterTheBox = false;
    fake.starter.whileStarting = [&] { startedAfterTheBox = fake.boxes.shown.size() == 1; };

    launch();

    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    const FakeMessageBoxes::Shown& box = fake.boxes.shown[0];
    std::vector<fs::path> backups;
    for (const auto& entry : fs::directory_iterator(game.path() / "Resource"))
        if (entry.path().filename() != "Cog")
            backups.push_back(entry.path());
    ASSERT_EQ(backups.size(), 1u);
    const QString folder = QString::fromStdString(backups[0].string() + "/");
    EXPECT_EQ(box.text, "These cog files are in no pack, so they were moved out of Resource\\Cog:\n\n"
                        "Force.cog\nmine.cog\n\nThey are kept in " +
                            folder)
        << box.text.toStdString();
    EXPECT_EQ(box.title, "Oxbrindle");
    EXPECT_EQ(box.answers, (std::vector<MessageAnswer>{MessageAnswer::Ok, MessageAnswer::OpenFolder}));
    EXPECT_EQ(fake.urls.opened, QStringList{QUrl::fromLocalFile(folder).toString()});
    EXPECT_TRUE(fs::exists(backups[0] / "mine.cog"));
    EXPECT_TRUE(startedAfterTheBox);

    launch();
    EXPECT_EQ(fake.boxes.shown.size(), 1u) << "nothing more was moved";
    EXPECT_EQ(fake.starter.calls.size(), 2u);
}

// Exit from the tray while the notice is open closes the box with its first button, as any way of
// closing it does; the game must not start after the program has ended.
TEST_F(LaunchTest, EndingTheProgramWhileANoticeIsOpenStartsNoGame) {
    game.file("jk.exe");
    game.file("Cogs/PackA/new.cog");
    game.file("Resource/Cog/mine.cog", "hand made");
    startWith(game.folder());
    select(child<ChoiceList>(form, "cogPackList"), "PackA");
    fake.boxes.whileOpen = [this] { app.endProgram(0); };

    launch();

    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_TRUE(app.ended());
    EXPECT_TRUE(fake.starter.calls.empty()) << "the game started after Exit";
}

TEST_F(LaunchTest, CogsThatCouldNotBeInstalledAreNamedAndThePlayerChoosesWhetherToLaunch) {
    game.file("jk.exe");
    game.file("Cogs/PackA/a.cog");
    game.file("Cogs/PackA/b.cog");
    game.folder("Resource/Cog/a.cog"); // a folder where the file belongs
    startWith(game.folder());
    select(child<ChoiceList>(form, "cogPackList"), "PackA");
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        const bool launches = answer == MessageAnswer::Yes;
        SCOPED_TRACE(launches ? "launch anyway" : "stop");
        fake.boxes.shown.clear();
        fake.boxes.answer = [answer](const FakeMessageBoxes::Shown&) { return answer; };

        launch();

        ASSERT_EQ(fake.boxes.shown.size(), 1u);
        const FakeMessageBoxes::Shown& box = fake.boxes.shown[0];
        EXPECT_TRUE(box.text.startsWith("Some cog files could not be installed:\n\n"))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QString::fromStdString(game.folder() + "Resource/Cog/a.cog")));
        EXPECT_FALSE(box.text.contains("b.cog"));
        EXPECT_TRUE(box.text.endsWith("\n\nLaunch the game without them?"));
        EXPECT_EQ(box.icon, MessageIcon::Warning);
        EXPECT_EQ(box.answers, (std::vector<MessageAnswer>{MessageAnswer::No, MessageAnswer::Yes}));
        EXPECT_EQ(fake.shortcuts.saves().size(), launches ? 1u : 0u);
        EXPECT_EQ(fake.starter.calls.size(), launches ? 1u : 0u);
        EXPECT_EQ(form.isVisible(), !launches);
    }
}

TEST_F(LaunchTest, AShortcutThatCannotBeSavedIsReportedAndNothingStarts) {
    game.file("jk.exe");
    game.file("Cogs/PackA/new.cog");
    game.folder("Resource/Cog");
    startWith(game.folder());
    select(child<ChoiceList>(form, "cogPackList"), "PackA");
    fake.shortcuts.setWriteFailure("the folder cannot be written");

    launch();

    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(fake.boxes.shown[0].text,
              QString::fromStdString(game.folder() + "jk.lnk: the folder cannot be written"));
    EXPECT_EQ(fake.boxes.shown[0].title, "Oxbrindle");
    EXPECT_EQ(fake.boxes.shown[0].icon, MessageIcon::NoIcon);
    EXPECT_EQ(fake.boxes.shown[0].parent, &form);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(fake.starter.calls.empty());
}

TEST_F(LaunchTest, WithoutWineThePlayerIsToldAndTheWindowStays) {
    game.file("jk.exe");
    game.file("Cogs/PackA/new.cog");
    game.file("Resource/Cog/mine.cog", "hand made");
    startWith(game.folder());
    select(child<ChoiceList>(form, "cogPackList"), "PackA");
    fake.launchProbes.wine.path.reset();

    launch();

    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_TRUE(fake.boxes.shown[0].text.startsWith(QStringLiteral(
        "The game cannot be started: Wine is not installed (no \"wine\" command was found in PATH).")))
        << fake.boxes.shown[0].text.toStdString();
    EXPECT_EQ(fake.boxes.shown[0].title, "Oxbrindle");
    EXPECT_TRUE(fake.starter.calls.empty());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(LaunchTest, WithoutAGameFolderThePlayerIsToldToPickOne) {
    // Every path would be relative to the folder the program runs in, which fills the lists: that
    // nothing there is touched is LauncherTest's.
    game.file("Resource/Cog/keep.cog");
    game.file("Cogs/PackA/new.cog");
    game.folder("Mods/ModA");
    const fs::path before = fs::current_path();
    fs::current_path(game.path());
    startWith("");
    select(child<ChoiceList>(form, "modList"), "ModA");
    select(child<ChoiceList>(form, "cogPackList"), "PackA");

    launch();
    fs::current_path(before);

    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(fake.boxes.shown[0].text, "It appears you have no jkpath...");
    EXPECT_EQ(fake.boxes.shown[0].title, "noob...");
    EXPECT_EQ(fake.boxes.shown[0].icon, MessageIcon::NoIcon);
    EXPECT_TRUE(fake.starter.calls.empty());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(LaunchTest, AGameThatCannotStartIsReportedWithTheWindowBack) {
    game.file("jk.exe");
    // Besides the shell's own refusal, a failure nobody planned for (a folder that cannot be read
    // while Wine is looked for) must bring the window back too.
    for (const auto& [trayHost, unplanned] : {std::pair{true, false}, {false, false}, {true, true}}) {
        SCOPED_TRACE(trayHost ? "hidden to the tray" : "minimised, no tray");
        SCOPED_TRACE(unplanned ? "unplanned failure" : "shell refusal");
        fake.tray.host = trayHost;
        fake.boxes.shown.clear();
        if (!form.isVisible())
            startWith(game.folder());
        const char* reason = "Wine cannot run 32-bit programs here. Install wine32.";
        if (unplanned) {
            fake.starter.failure.reset();
            fake.starter.whileStarting = [reason] { throw std::runtime_error(reason); };
        } else {
            fake.starter.failure = reason;
        }
        bool shownWithBox = false;
        fake.boxes.whileOpen = [&] { shownWithBox = form.isVisible() && !form.isMinimized(); };

        launch();
        // A minimise settles through queued events; nothing there may hide the window again.
        QTest::qWait(50);
        fake.tray.hostAppears();

        ASSERT_EQ(fake.boxes.shown.size(), 1u);
        EXPECT_EQ(fake.boxes.shown[0].text, "Wine cannot run 32-bit programs here. Install wine32.");
        EXPECT_EQ(fake.boxes.shown[0].title, "Oxbrindle");
        EXPECT_TRUE(shownWithBox);
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.isMinimized());
        EXPECT_FALSE(fake.shortcuts.saves().empty());
    }
}

} // namespace
