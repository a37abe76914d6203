#include "core/shortcut/LnkLayout.h"
#include "core/shortcut/LnkTarget.h"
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
using LnkFixtures::pathIn;

// What a backend holds at a path once written, read the backend's own way: nothing when no shortcut
// was written there.
using ReadBack = std::function<std::optional<ShortcutLaunch>(ShortcutFiles&, const std::string&)>;

struct Backend {
    const char* name;
    std::function<std::unique_ptr<ShortcutFiles>()> make;
    ReadBack readBack;
};

void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

std::optional<ShortcutLaunch> readLnk(ShortcutFiles&, const std::string& path) {
    if (!fs::exists(path))
        return std::nullopt;
    const Lnk::LnkFile link = LnkFixtures::parseOrFail(LnkFixtures::readFile(path));
    return ShortcutLaunch{Lnk::targetPath(link).value_or(""), link.arguments.value_or("")};
}

std::optional<ShortcutLaunch> readFake(ShortcutFiles& shortcuts, const std::string& path) {
    return dynamic_cast<FakeShortcutFiles&>(shortcuts).shortcutAt(path);
}

class ShortcutFilesContractTest : public testing::TestWithParam<Backend> {
protected:
    std::optional<ShortcutLaunch> stored() { return GetParam().readBack(*m_shortcuts, m_path); }

    std::unique_ptr<ShortcutFiles> m_shortcuts = GetParam().make();
    TempDir m_folder;
    std::string m_path = pathIn(m_folder, "jk.lnk");
};

TEST_P(ShortcutFilesContractTest, AWrittenLaunchComesBackAndARewriteReplacesIt) {
    const ShortcutLaunch first{"Z:\\home\\player\\JK\\jk.exe", " -windowgui -path Mods\\M\xC3\xB6\xC3\xB6"};
    m_shortcuts->write(m_path, first);
    EXPECT_EQ(stored(), first);

    const ShortcutLaunch second{"Z:\\home\\player\\JK\\JediKnight.exe", ""};
    m_shortcuts->write(m_path, second);
    EXPECT_EQ(stored(), second);
}

TEST_P(ShortcutFilesContractTest, RefusesWhatCannotBeAShortcutAndTheCheckWritesNothing) {
    // The check finds what write would refuse, and writes nothing either way.
    struct Case {
        const char* what;
        ShortcutLaunch launch;
    };
    for (const Case& c : {Case{"no target", {"", "-x"}},
                          Case{"arguments not UTF-8", {"Z:\\g\\jk.exe", " -path Mods\\\xff"}}}) {
        SCOPED_TRACE(c.what);
        std::string checked;
        try {
            m_shortcuts->check(m_path, c.launch);
            ADD_FAILURE() << "the check let it through";
        } catch (const ShortcutError& error) {
            EXPECT_EQ(error.path(), m_path);
            EXPECT_EQ(std::string(error.what()).rfind(m_path + ": ", 0), 0u) << error.what();
            checked = error.what();
        }
        try {
            m_shortcuts->write(m_path, c.launch);
            ADD_FAILURE() << "written";
        } catch (const ShortcutError& error) {
            EXPECT_EQ(error.what(), checked);
        }
        EXPECT_FALSE(fs::exists(m_path));
        EXPECT_EQ(stored(), std::nullopt);
    }
    const ShortcutLaunch fine{"Z:\\g\\jk.exe", ""};
    EXPECT_NO_THROW(m_shortcuts->check(m_path, fine));
    EXPECT_EQ(stored(), std::nullopt);
    EXPECT_THROW(m_shortcuts->check(pathIn(m_folder, "jk.txt"), fine), ShortcutError);
    EXPECT_THROW(m_shortcuts->write(pathIn(m_folder, "jk.txt"), fine), ShortcutError);
    EXPECT_NO_THROW(m_shortcuts->check(pathIn(m_folder, "JK.LNK"), fine));
}

INSTANTIATE_TEST_SUITE_P(
    Backends, ShortcutFilesContractTest,
    testing::Values(Backend{"Lnk", [] { return std::make_unique<LnkShortcutFiles>(); }, readLnk},
                    Backend{"Fake", [] { return std::make_unique<FakeShortcutFiles>(); }, readFake}),
    [](const testing::TestParamInfo<Backend>& backend) { return std::string(backend.param.name); });

TEST(FakeShortcutFilesTest, RecordsWritesAndFailsOnRequest) {
    FakeShortcutFiles shortcuts;
    const ShortcutLaunch old{"Z:\\g\\jk.exe", "-old"};
    shortcuts.write("/g/jk.lnk", old);

    shortcuts.setWriteFailure("disk full");
    const ShortcutLaunch next{"Z:\\g\\jk.exe", "-new"};
    EXPECT_NO_THROW(shortcuts.check("/g/jk.lnk", next)) << "only the disk refuses";
    EXPECT_THROW(shortcuts.write("/g/jk.lnk", next), ShortcutError);
    EXPECT_EQ(shortcuts.shortcutAt("/g/jk.lnk"), old);

    shortcuts.setWriteFailure(std::nullopt);
    shortcuts.write("/g/jk.lnk", next);
    EXPECT_EQ(shortcuts.saves(), (std::vector<FakeShortcutSave>{{"/g/jk.lnk", old}, {"/g/jk.lnk", next}}));
    EXPECT_EQ(shortcuts.shortcutAt("/g/jk.lnk"), next);

    shortcuts.setUnreadable("permission denied");
    EXPECT_THROW(shortcuts.check("/g/other.lnk", next), ShortcutError);
    EXPECT_EQ(shortcuts.touchedPaths(),
              (std::vector<std::string>{"/g/jk.lnk", "/g/jk.lnk", "/g/jk.lnk", "/g/jk.lnk", "/g/other.lnk"}));
}

} // namespace
