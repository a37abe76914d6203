#include "fakes/FakeShortcutFiles.h"
#include "lnk/LnkShortcutFiles.h"
#include "support/LnkFixtures.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using lnktest::pathIn;

struct Backend {
    const char* name;
    std::function<std::unique_ptr<ShortcutFiles>()> make;
};

void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

class ShortcutFilesContractTest : public testing::TestWithParam<Backend> {
protected:
    std::unique_ptr<ShortcutFiles> m_shortcuts = GetParam().make();
    TempDir m_folder;
    std::string m_path = pathIn(m_folder, "jk.lnk");
};

TEST_P(ShortcutFilesContractTest, AMissingShortcutOpensEmpty) {
    const auto shortcut = m_shortcuts->open(m_path);
    EXPECT_EQ(shortcut->path(), m_path);
    EXPECT_EQ(shortcut->targetPath(), "");
    EXPECT_EQ(shortcut->arguments(), "");
    EXPECT_EQ(shortcut->workingDirectory(), "");
}

TEST_P(ShortcutFilesContractTest, SavedFieldsComeBackAndUnchangedOnesStay) {
    auto first = m_shortcuts->open(m_path);
    first->setTargetPath("Z:\\home\\player\\JK\\jk.exe");
    first->setArguments(" -windowgui -path Mods\\M\xC3\xB6\xC3\xB6");
    first->setWorkingDirectory("Z:\\home\\player\\JK");
    first->save();

    auto second = m_shortcuts->open(m_path);
    EXPECT_EQ(second->targetPath(), "Z:\\home\\player\\JK\\jk.exe");
    EXPECT_EQ(second->arguments(), " -windowgui -path Mods\\M\xC3\xB6\xC3\xB6");
    EXPECT_EQ(second->workingDirectory(), "Z:\\home\\player\\JK");
    second->setArguments(" -windowgui");
    second->save();

    const auto third = m_shortcuts->open(m_path);
    EXPECT_EQ(third->targetPath(), "Z:\\home\\player\\JK\\jk.exe");
    EXPECT_EQ(third->arguments(), " -windowgui");
    EXPECT_EQ(third->workingDirectory(), "Z:\\home\\player\\JK");
}

TEST_P(ShortcutFilesContractTest, NothingIsStoredBeforeSave) {
    auto shortcut = m_shortcuts->open(m_path);
    shortcut->setTargetPath("Z:\\g\\jk.exe");
    shortcut->setArguments("-x");
    EXPECT_EQ(m_shortcuts->open(m_path)->targetPath(), "");
}

TEST_P(ShortcutFilesContractTest, RefusesWhatCannotBeAShortcut) {
    // The check finds what save would refuse, and writes nothing either way.
    struct Case {
        const char* what;
        std::string target;
        std::string arguments;
    };
    for (const Case& c :
         {Case{"no target", "", "-x"}, {"arguments not UTF-8", "Z:\\g\\jk.exe", " -path Mods\\\xff"}}) {
        SCOPED_TRACE(c.what);
        auto shortcut = m_shortcuts->open(m_path);
        shortcut->setTargetPath(c.target);
        shortcut->setArguments(c.arguments);
        std::string checked;
        try {
            shortcut->check();
            ADD_FAILURE() << "the check let it through";
        } catch (const ShortcutError& error) {
            EXPECT_EQ(error.path(), m_path);
            EXPECT_EQ(std::string(error.what()).rfind(m_path + ": ", 0), 0u) << error.what();
            checked = error.what();
        }
        try {
            shortcut->save();
            ADD_FAILURE() << "saved";
        } catch (const ShortcutError& error) {
            EXPECT_EQ(error.what(), checked);
        }
        EXPECT_FALSE(fs::exists(m_path));
        EXPECT_EQ(m_shortcuts->open(m_path)->targetPath(), "");
    }
    auto fine = m_shortcuts->open(m_path);
    fine->setTargetPath("Z:\\g\\jk.exe");
    EXPECT_NO_THROW(fine->check());
    EXPECT_EQ(m_shortcuts->open(m_path)->targetPath(), "");
    EXPECT_THROW(m_shortcuts->open(pathIn(m_folder, "jk.txt")), ShortcutError);
    EXPECT_NO_THROW(m_shortcuts->open(pathIn(m_folder, "JK.LNK")));
}

INSTANTIATE_TEST_SUITE_P(
    Backends, ShortcutFilesContractTest,
    testing::Values(Backend{"Lnk", [] { return std::make_unique<LnkShortcutFiles>(); }},
                    Backend{"Fake", [] { return std::make_unique<FakeShortcutFiles>(); }}),
    [](const testing::TestParamInfo<Backend>& backend) { return std::string(backend.param.name); });

TEST(FakeShortcutFilesTest, RecordsSavesAndFailsOnRequest) {
    FakeShortcutFiles shortcuts;
    shortcuts.putShortcut("/g/jk.lnk", FakeShortcut{"Z:\\g\\jk.exe", "-old", ""});
    auto shortcut = shortcuts.open("/g/jk.lnk");
    EXPECT_EQ(shortcut->arguments(), "-old");

    shortcuts.setSaveFailure("disk full");
    shortcut->setArguments("-new");
    EXPECT_THROW(shortcut->save(), ShortcutError);
    EXPECT_TRUE(shortcuts.saves().empty());
    EXPECT_EQ(shortcuts.shortcutAt("/g/jk.lnk")->arguments, "-old");

    shortcuts.setSaveFailure(std::nullopt);
    shortcut->save();
    const FakeShortcut saved{"Z:\\g\\jk.exe", "-new", ""};
    EXPECT_EQ(shortcuts.saves(), (std::vector<FakeShortcutSave>{{"/g/jk.lnk", saved}}));
    EXPECT_EQ(shortcuts.shortcutAt("/g/jk.lnk"), saved);

    shortcuts.setCreateFailure("permission denied");
    EXPECT_THROW(shortcuts.open("/g/other.lnk"), ShortcutError);
    EXPECT_EQ(shortcuts.createdPaths(), (std::vector<std::string>{"/g/jk.lnk", "/g/other.lnk"}));
}

} // namespace
