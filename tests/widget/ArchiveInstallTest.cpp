#include "support/MainWindowFixture.h"
#include "support/Widgets.h"
#include "ui/ArchiveInstallDialog.h"
#include "ui/ChoiceList.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using Inspected = FakeContentArchives::Inspected;
using InstallCall = FakeContentArchives::InstallCall;
using Existing = ContentArchives::Existing;

constexpr std::uint64_t MB = 1024 * 1024;

ArchivePlan plan(ContentKind kind, const std::string& name, std::size_t files, std::uint64_t bytes) {
    ArchivePlan made;
    made.kind = kind;
    made.name = name;
    for (std::size_t file = 0; file < files; ++file)
        made.files.push_back({file, "file" + std::to_string(file) + ".txt"});
    made.bytes = bytes;
    return made;
}

class ArchiveInstallTest : public MainWindowFixture {
protected:
    ChoiceList& listOf(ContentKind kind) {
        return child<ChoiceList>(form, kind == ContentKind::Mod ? "modList" : "cogPackList");
    }

    // What a file manager hands over when the player drags urls over the list and drops them, with
    // Shift held, which asks for a move.
    void drop(ContentKind on, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QWidget& viewport = *listOf(on).viewport();
        const QPoint at(10, 10);
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(&viewport, &enter);
        QDropEvent dropped(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(&viewport, &dropped);
        // The desktop is told to copy: a file manager deletes the source of a move.
        if (enter.isAccepted()) {
            EXPECT_EQ(dropped.dropAction(), Qt::CopyAction);
        }
    }
    void drop(ContentKind on, const std::string& archive) {
        drop(on, {QUrl::fromLocalFile(QString::fromStdString(archive))});
    }

    ArchiveInstallDialog* dialog() { return form.findChild<ArchiveInstallDialog*>(); }
    // The confirmation once it is up; null when it did not come.
    ArchiveInstallDialog* confirmation() {
        return QTest::qWaitFor([this] { return dialog() != nullptr && dialog()->isVisible(); }) ? dialog()
                                                                                                : nullptr;
    }
    // The confirmation that proposes name, once it is up; null when it did not come.
    ArchiveInstallDialog* confirmationFor(const QString& name) {
        ArchiveInstallDialog* found = nullptr;
        const bool came = QTest::qWaitFor([&] {
            for (ArchiveInstallDialog* asked : form.findChildren<ArchiveInstallDialog*>()) {
                if (asked->isVisible() && child<QLineEdit>(*asked, "nameEdit").text() == name)
                    found = asked;
            }
            return found != nullptr;
        });
        return came ? found : nullptr;
    }
    bool listed(ContentKind kind, const QString& name) {
        ChoiceList& list = listOf(kind);
        for (int index = 0; index < list.count(); ++index)
            if (list.itemText(index) == name)
                return true;
        return false;
    }
    // Waits for the n-th box the program shows.
    bool boxShown(std::size_t count) {
        return QTest::qWaitFor([&] { return fake.boxes.shown.size() >= count; });
    }

    std::string archive(const std::string& name) { return downloads.file(name).string(); }

    TempDir downloads;
};

TEST_F(ArchiveInstallTest, DroppedFilesReachTheArchivesWithTheListTheyWereDroppedOn) {
    startWith(game.folder());
    const std::string mod = archive("Aardvark Mod.zip");
    const std::string cogs = archive("cogs only.zip");
    const std::string onCogs = archive("Pack.7z");
    fake.archives.plans[cogs] = {plan(ContentKind::CogPack, "cogs only", 2, 10)};

    // A web link among files is left out; a drop of web links alone is no drop at all.
    drop(ContentKind::Mod, {QUrl(QStringLiteral("https://example.org/mod.zip"))});
    drop(ContentKind::Mod, {QUrl(QStringLiteral("https://example.org/other.zip")),
                            QUrl::fromLocalFile(QString::fromStdString(mod))});
    ArchiveInstallDialog* first = confirmation();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(child<QLabel>(*first, "kindLabel").text(), "Mod");
    EXPECT_EQ(child<QLabel>(*first, "archiveLabel").text(), "Aardvark Mod.zip");
    EXPECT_EQ(child<QLineEdit>(*first, "nameEdit").text(), "Aardvark Mod");
    // Dropped while the first is in hand: waits its turn.
    drop(ContentKind::Mod, cogs);
    drop(ContentKind::CogPack, onCogs);
    child<QPushButton>(*first, "cancelButton").click();

    ArchiveInstallDialog* second = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (second = confirmation()) != nullptr && second != first; }));
    EXPECT_EQ(child<QLabel>(*second, "kindLabel").text(), "Cog pack: it holds only cogs, so it goes in Cogs");
    child<QPushButton>(*second, "cancelButton").click();
    ArchiveInstallDialog* third = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (third = confirmation()) != nullptr && third != second; }));
    EXPECT_EQ(child<QLabel>(*third, "kindLabel").text(), "Cog pack");
    child<QPushButton>(*third, "cancelButton").click();

    EXPECT_EQ(fake.archives.inspected,
              (std::vector<Inspected>{
                  {mod, ContentKind::Mod}, {cogs, ContentKind::Mod}, {onCogs, ContentKind::CogPack}}));
    EXPECT_TRUE(fake.archives.installs.empty());
    EXPECT_TRUE(fake.boxes.shown.empty());
}

TEST_F(ArchiveInstallTest, AConfirmedArchiveIsInstalledListedAndToldInOneLine) {
    startWith(game.folder());
    const std::string path = archive("aardvark_v2.zip");
    ArchivePlan planned = plan(ContentKind::Mod, "aardvark_v2", 12, 34 * MB);
    planned.skipped = {"docs/link-to-home", "dev/null"};
    fake.archives.plans[path] = {planned};

    drop(ContentKind::Mod, path);
    ArchiveInstallDialog* asked = confirmation();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(child<QLabel>(*asked, "contentsLabel").text(), "12 files, 34 MB");
    EXPECT_TRUE(
        child<QWidget>(*asked, "skippedList").property("plainText").toString().contains("docs/link-to-home"));
    EXPECT_FALSE(child<QPushButton>(*asked, "replaceButton").isVisible());
    child<QLineEdit>(*asked, "nameEdit").setText(QStringLiteral("Aardvark Mod"));
    child<QPushButton>(*asked, "installButton").click();

    bool listedWhileTold = false;
    fake.boxes.whileOpen = [&] {
        listedWhileTold = listed(ContentKind::Mod, QStringLiteral("Aardvark Mod"));
    };
    ASSERT_TRUE(boxShown(1));
    EXPECT_EQ(fake.boxes.shown[0].text, "Aardvark Mod installed: 12 files, 34 MB");
    EXPECT_EQ(fake.boxes.shown[0].icon, MessageIcon::Information);
    EXPECT_TRUE(listedWhileTold);
    EXPECT_EQ(fake.archives.installs, (std::vector<InstallCall>{{path, "Aardvark Mod", Existing::KeepBoth}}));
}

TEST_F(ArchiveInstallTest, EachModOfAnArchiveIsAskedForInTurnBeforeTheNextArchive) {
    startWith(game.folder());
    const std::string both = archive("Two Mods.zip");
    const std::string later = archive("Later.zip");
    fake.archives.plans[both] = {plan(ContentKind::Mod, "Alpha", 1, 10),
                                 plan(ContentKind::Mod, "Beta", 2, 20),
                                 plan(ContentKind::CogPack, "Gamma", 1, 5)};

    drop(ContentKind::Mod, both);
    ArchiveInstallDialog* alpha = confirmationFor(QStringLiteral("Alpha"));
    ASSERT_NE(alpha, nullptr);
    drop(ContentKind::Mod, later);
    // Cancelling one mod leaves the others of the archive to be asked for.
    child<QPushButton>(*alpha, "cancelButton").click();

    ArchiveInstallDialog* beta = confirmationFor(QStringLiteral("Beta"));
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(child<QLabel>(*beta, "archiveLabel").text(), "Two Mods.zip");
    EXPECT_EQ(child<QLabel>(*beta, "contentsLabel").text(), "2 files, 20 bytes");
    child<QLineEdit>(*beta, "nameEdit").setText(QStringLiteral("Beta Renamed"));
    child<QPushButton>(*beta, "installButton").click();
    ASSERT_TRUE(boxShown(1));
    EXPECT_EQ(fake.boxes.shown[0].text, "Beta Renamed installed: 2 files, 20 bytes");

    ArchiveInstallDialog* gamma = confirmationFor(QStringLiteral("Gamma"));
    ASSERT_NE(gamma, nullptr);
    EXPECT_EQ(child<QLabel>(*gamma, "kindLabel").text(), "Cog pack: it holds only cogs, so it goes in Cogs");
    child<QPushButton>(*gamma, "installButton").click();
    ASSERT_TRUE(boxShown(2));
    EXPECT_EQ(fake.boxes.shown[1].text, "Gamma installed: 1 file, 5 bytes");

    ArchiveInstallDialog* next = confirmationFor(QStringLiteral("Later"));
    ASSERT_NE(next, nullptr);
    child<QPushButton>(*next, "cancelButton").click();

    EXPECT_EQ(fake.archives.inspected,
              (std::vector<Inspected>{{both, ContentKind::Mod}, {later, ContentKind::Mod}}));
    EXPECT_EQ(fake.archives.installs, (std::vector<InstallCall>{{both, "Beta Renamed", Existing::KeepBoth},
                                                                {both, "Gamma", Existing::KeepBoth}}));
    EXPECT_TRUE(listed(ContentKind::Mod, QStringLiteral("Beta Renamed")));
    EXPECT_TRUE(listed(ContentKind::CogPack, QStringLiteral("Gamma")));
    EXPECT_FALSE(listed(ContentKind::Mod, QStringLiteral("Alpha")));
}

TEST_F(ArchiveInstallTest, AFileHandedOverAgainIsAskedForOnceAndCancelAllSkipsTheRest) {
    startWith(game.folder());
    const std::string first = archive("First.zip");
    const std::string second = archive("Second.zip");
    const std::string third = archive("Third.zip");

    drop(ContentKind::Mod, first);
    ArchiveInstallDialog* asked = confirmationFor(QStringLiteral("First"));
    ASSERT_NE(asked, nullptr);
    // Nothing waits behind it: there is no rest to cancel.
    EXPECT_EQ(asked->findChild<QPushButton*>(QStringLiteral("cancelAllButton")), nullptr);
    // Handed over by a file manager meanwhile: the window takes no drop while its dialog is modal.
    ASSERT_TRUE(fake.handOver.received);
    const auto handOver = [this](const std::string& path) {
        fake.handOver.received({QString::fromStdString(path)});
    };
    for (int again = 0; again < 1000; ++again)
        handOver(second);
    // The same files by other paths: the one asked about, and one waiting.
    handOver(downloads.path().string() + "/./First.zip");
    handOver(downloads.path().string() + "/../" + downloads.path().filename().string() + "/Second.zip");
    handOver(third);
    EXPECT_EQ(child<QPushButton>(*asked, "cancelAllButton").text(), "Cancel All (3)");
    child<QPushButton>(*asked, "cancelButton").click();

    ArchiveInstallDialog* next = confirmationFor(QStringLiteral("Second"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(child<QPushButton>(*next, "cancelAllButton").text(), "Cancel All (2)");
    child<QPushButton>(*next, "cancelAllButton").click();

    ASSERT_TRUE(QTest::qWaitFor([this] { return dialog() == nullptr; }));
    EXPECT_EQ(fake.archives.inspected,
              (std::vector<Inspected>{{first, ContentKind::Mod}, {second, std::nullopt}}));
    EXPECT_TRUE(fake.archives.installs.empty());
    EXPECT_TRUE(fake.boxes.shown.empty());

    // Once the queue is done, the same file is taken up again.
    drop(ContentKind::Mod, third);
    ArchiveInstallDialog* again = confirmationFor(QStringLiteral("Third"));
    ASSERT_NE(again, nullptr);
    child<QPushButton>(*again, "cancelButton").click();
}

TEST_F(ArchiveInstallTest, AnArchiveThatCannotBeInstalledIsOneBoxNamingItAndWhy) {
    startWith(game.folder());
    const std::string damaged = archive("broken.zip");
    const std::string unsafe = archive("evil.rar");
    fake.archives.unreadable[damaged] = "The archive is damaged or cut short.";
    ArchivePlan refused = plan(ContentKind::Mod, "evil", 1, 1);
    refused.refusal = "These entries would be written outside the mod: ../../.bashrc, C:/autoexec.bat";
    fake.archives.plans[unsafe] = {refused};

    drop(ContentKind::Mod, damaged);
    drop(ContentKind::CogPack, unsafe);

    ASSERT_TRUE(boxShown(2));
    EXPECT_EQ(fake.boxes.shown[0].text,
              "broken.zip was not installed.\n\nThe archive is damaged or cut short.");
    EXPECT_EQ(fake.boxes.shown[1].text,
              "evil.rar was not installed.\n\nThese entries would be written outside the mod: ../../.bashrc, "
              "C:/autoexec.bat");
    for (const auto& box : fake.boxes.shown)
        EXPECT_EQ(box.icon, MessageIcon::Warning);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(fake.archives.installs.empty());

    fake.archives.installFailure = "There is not enough free space: 34 MB needed, 2 MB free.";
    const std::string big = archive("big.zip");
    drop(ContentKind::Mod, big);
    ArchiveInstallDialog* asked = confirmation();
    ASSERT_NE(asked, nullptr);
    child<QPushButton>(*asked, "installButton").click();
    ASSERT_TRUE(boxShown(3));
    EXPECT_EQ(fake.boxes.shown[2].text,
              "big.zip was not installed.\n\nThere is not enough free space: 34 MB needed, 2 MB free.");
    EXPECT_FALSE(listed(ContentKind::Mod, QStringLiteral("big")));
}

TEST_F(ArchiveInstallTest, WithoutAGameFolderNothingIsReadAndThePlayerIsToldToPickOne) {
    startWith("");
    drop(ContentKind::Mod, archive("Aardvark Mod.zip"));
    ASSERT_TRUE(boxShown(1));
    EXPECT_EQ(fake.boxes.shown[0].text, "Pick the game folder first: mods and cog packs go in it.");
    EXPECT_TRUE(fake.archives.inspected.empty());
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(ArchiveInstallTest, ANameTakenOffersReplaceOrKeepBothAndABadNameIsRefusedBeforeOk) {
    game.folder("Mods/Aardvark Mod");
    startWith(game.folder());
    const std::string path = archive("Aardvark Mod.zip");
    fake.archives.plans[path] = {plan(ContentKind::Mod, "Aardvark Mod", 3, 3000)};

    drop(ContentKind::Mod, path);
    ArchiveInstallDialog* asked = confirmation();
    ASSERT_NE(asked, nullptr);
    EXPECT_FALSE(child<QPushButton>(*asked, "installButton").isVisible());
    EXPECT_TRUE(child<QPushButton>(*asked, "replaceButton").isVisible());
    EXPECT_TRUE(child<QLabel>(*asked, "nameNote").text().contains("already there"));

    QLineEdit& name = child<QLineEdit>(*asked, "nameEdit");
    for (const char* bad : {"", "a/b", "..", "trailing."}) {
        name.setText(QString::fromUtf8(bad));
        EXPECT_FALSE(child<QPushButton>(*asked, "installButton").isEnabled()) << bad;
        EXPECT_FALSE(child<QPushButton>(*asked, "keepBothButton").isVisible()) << bad;
        EXPECT_TRUE(child<QLabel>(*asked, "nameNote").isVisible()) << bad;
    }
    name.setText(QStringLiteral("Fresh Name"));
    EXPECT_TRUE(child<QPushButton>(*asked, "installButton").isVisible());
    EXPECT_TRUE(child<QPushButton>(*asked, "installButton").isEnabled());
    EXPECT_FALSE(child<QPushButton>(*asked, "keepBothButton").isVisible());

    name.setText(QStringLiteral("Aardvark Mod"));
    child<QPushButton>(*asked, "keepBothButton").click();
    ASSERT_TRUE(boxShown(1));
    EXPECT_EQ(fake.boxes.shown[0].text, "Aardvark Mod (2) installed: 3 files, 2.9 KB");
    EXPECT_EQ(fake.archives.installs, (std::vector<InstallCall>{{path, "Aardvark Mod", Existing::KeepBoth}}));
    EXPECT_TRUE(listed(ContentKind::Mod, QStringLiteral("Aardvark Mod")));
    EXPECT_TRUE(listed(ContentKind::Mod, QStringLiteral("Aardvark Mod (2)")));

    drop(ContentKind::Mod, path);
    asked = confirmation();
    ASSERT_NE(asked, nullptr);
    child<QPushButton>(*asked, "replaceButton").click();
    ASSERT_TRUE(boxShown(2));
    EXPECT_EQ(fake.archives.installs.back(), (InstallCall{path, "Aardvark Mod", Existing::Replace}));
}

TEST_F(ArchiveInstallTest, CancellingTheProgressStopsTheUnpackingAndInstallsNothing) {
    startWith(game.folder());
    const std::string path = archive("Slow Mod.zip");
    fake.archives.plans[path] = {plan(ContentKind::Mod, "Slow Mod", 2, 200 * MB)};
    fake.archives.gate.hold();

    drop(ContentKind::Mod, path);
    ArchiveInstallDialog* asked = confirmation();
    ASSERT_NE(asked, nullptr);
    child<QPushButton>(*asked, "installButton").click();
    QProgressDialog* progress = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        progress = form.findChild<QProgressDialog*>(QStringLiteral("installProgress"));
        return progress != nullptr && progress->isVisible();
    }));
    // The window stays live while the unpacking waits on the disk.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->labelText().contains("file0.txt"); }))
        << progress->labelText().toStdString();
    EXPECT_TRUE(progress->labelText().contains("Slow Mod"));
    QPushButton* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    fake.archives.gate.release();

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form.findChild<QProgressDialog*>(QStringLiteral("installProgress")) == nullptr; }));
    EXPECT_TRUE(fake.boxes.shown.empty());
    EXPECT_FALSE(fs::exists(game.path() / "Mods/Slow Mod"));
    EXPECT_FALSE(listed(ContentKind::Mod, QStringLiteral("Slow Mod")));

    // The next archive is taken up as usual.
    drop(ContentKind::Mod, path);
    EXPECT_NE(confirmation(), nullptr);
}

// However the unpacking ends, its progress is gone before the box that tells of the end comes up:
// left behind, hidden, it showed itself again over that box, inside the box's own event loop, and
// took the keyboard from it.
TEST_F(ArchiveInstallTest, TheProgressIsGoneWhileTheBoxTellsHowTheUnpackingEnded) {
    startWith(game.folder());
    struct Case {
        const char* archive;
        bool progressShows; // the unpacking waits until its progress is up
        std::optional<std::string> failure;
        std::optional<std::string> fault;
        const char* told;
    };
    const Case cases[] = {
        {"Quick.zip", false, std::nullopt, std::nullopt, "Quick installed: 2 files, 2.0 MB"},
        {"Slow.zip", true, std::nullopt, std::nullopt, "Slow installed: 2 files, 2.0 MB"},
        {"Damaged.zip", true, "The archive is damaged or cut short.", std::nullopt,
         "Damaged.zip was not installed.\n\nThe archive is damaged or cut short."},
        // Last: the box of a failure no handler expects ends the program.
        {"Faulty.zip", true, std::nullopt, "A fault in the installer", "A fault in the installer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        const std::string path = archive(c.archive);
        fake.archives.plans[path] = {plan(ContentKind::Mod, fs::path(c.archive).stem().string(), 2, 2 * MB)};
        fake.archives.installFailure = c.failure;
        fake.archives.installFault = c.fault;
        if (c.progressShows)
            fake.archives.gate.hold();
        const std::size_t boxes = fake.boxes.shown.size();
        bool progressLeft = true;
        fake.boxes.whileOpen = [&] {
            // Longer than the progress waits before it shows itself.
            QTest::qWait(1000);
            progressLeft = form.findChild<QProgressDialog*>() != nullptr;
        };

        drop(ContentKind::Mod, path);
        ArchiveInstallDialog* asked = confirmation();
        ASSERT_NE(asked, nullptr);
        child<QPushButton>(*asked, "installButton").click();
        if (c.progressShows) {
            EXPECT_TRUE(QTest::qWaitFor([&] {
                const auto* progress = form.findChild<QProgressDialog*>();
                return progress != nullptr && progress->isVisible();
            }));
            fake.archives.gate.release();
        }
        ASSERT_TRUE(boxShown(boxes + 1));
        EXPECT_EQ(fake.boxes.shown.back().text.toStdString(), c.told);
        EXPECT_FALSE(progressLeft);
    }
    EXPECT_EQ(app.exitCode(), 1);
}

TEST_F(ArchiveInstallTest, InstallFromArchiveOffersArchivesAndInstallsWhatIsPicked) {
    startWith(game.folder());
    const std::string path = archive("Pack.zip");
    ChoiceList& packs = listOf(ContentKind::CogPack);
    const QPoint empty(5, packs.viewport()->height() - 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, empty, packs.viewport()->mapToGlobal(empty));
    QApplication::sendEvent(packs.viewport(), &event);
    child<QAction>(child<QMenu>(packs, "listMenu"), "installFromArchiveAction").trigger();

    QFileDialog& picker = child<QFileDialog>(form, "archiveFileDialog");
    EXPECT_EQ(picker.fileMode(), QFileDialog::ExistingFiles);
    const QStringList filters = picker.nameFilters();
    ASSERT_EQ(filters.size(), 2);
    for (const char* pattern :
         {"*.zip", "*.7z", "*.rar", "*.tar.gz", "*.tgz", "*.tar.bz2", "*.tar.xz", "*.gob"})
        EXPECT_TRUE(filters[0].contains(QLatin1StringView(pattern))) << pattern;
    picker.setDirectory(QString::fromStdString(downloads.folder()));
    picker.selectFile(QStringLiteral("Pack.zip"));
    static_cast<QDialog&>(picker).accept();

    ASSERT_NE(confirmation(), nullptr);
    EXPECT_EQ(fake.archives.inspected, (std::vector<Inspected>{{path, ContentKind::CogPack}}));
}

} // namespace
