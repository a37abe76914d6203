#include "ui/ArchiveInstallDialog.h"

#include "support/Widgets.h"

#include <QPushButton>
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
