#include "ui/ArchiveInstallDialog.h"

#include "support/Widgets.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

ContentArchives::Proposal proposalNamed(const std::string& name) {
    ArchivePlan plan;
    plan.name = name;
    plan.files.push_back({0, "level.gob"});
    plan.bytes = 1000;
    return {"/downloads/Level.zip", plan};
}

// Whether every row of the dialog has the room it asks for: the note all its wrapped lines, the
// name field its height, the window the width of its title.
void expectRoomForEverything(const ArchiveInstallDialog& dialog) {
    const auto& note = child<QLabel>(dialog, "nameNote");
    const auto& name = child<QLineEdit>(dialog, "nameEdit");
    EXPECT_GE(note.height(), note.heightForWidth(note.width()));
    EXPECT_GE(name.height(), name.sizeHint().height());
    EXPECT_GT(dialog.width(), QFontMetrics(dialog.font()).horizontalAdvance(dialog.windowTitle()));
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_LE(dialog.width(), screen.width());
    EXPECT_LE(dialog.height(), screen.height());
}

TEST(ArchiveInstallDialogTest, GrowsForTheNoteAboutTheNameAndForItsTitle) {
    struct Case {
        const char* what;
        std::string proposed;
        QString typed; // after the dialog is up; null for nothing typed
    };
    const Case cases[] = {
        {"a name refused from the start", "", {}},
        {"a name refused once typed", "Level", QStringLiteral("Level?")},
        {"a name taken once typed", "Level", QStringLiteral("Taken")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveInstallDialog dialog(
            proposalNamed(c.proposed), std::nullopt, [](const std::string& name) { return name == "Taken"; },
            nullptr);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        if (!c.typed.isNull())
            child<QLineEdit>(dialog, "nameEdit").setText(c.typed);
        // The layout takes the dialog's new size in its next turn of events.
        QApplication::processEvents();
        ASSERT_TRUE(child<QLabel>(dialog, "nameNote").isVisible());
        expectRoomForEverything(dialog);
    }
}

TEST(ArchiveInstallDialogTest, CancelAllSaysHowManyArchivesItSkips) {
    ArchiveInstallDialog dialog(
        proposalNamed("Level"), std::nullopt, [](const std::string&) { return false; }, nullptr);
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cancelAllButton")), nullptr);
    dialog.offerCancelAll(2);
    dialog.offerCancelAll(3);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto& cancelAll = child<QPushButton>(dialog, "cancelAllButton");
    EXPECT_EQ(cancelAll.text(), "Cancel All (3)");
    EXPECT_EQ(dialog.findChildren<QPushButton*>(QStringLiteral("cancelAllButton")).size(), 1);
    cancelAll.click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.cancelledAll());
}

} // namespace
