#include "qt/IniSettingsStorage.h"

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(IniSettingsStorageTest, EveryWriteIsOnDiskForTheNextRun) {
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    {
        IniSettingsStorage storage(folder);
        EXPECT_EQ(storage.read("FirstRun", "fallback"), "fallback");
        storage.write("FirstRun", "ran ;p");
        storage.write("JKPath", "/home/player/Jedi Knight ÄÖ/");
        storage.write("windowgui", "1");
        storage.write("windowgui", "0");
        // No destructor, no explicit sync: a crash right now must not lose anything.
        EXPECT_TRUE(fs::exists(dir.path() / "Oxbrindle/Oxbrindle.ini"));
        IniSettingsStorage nextRun(folder);
        EXPECT_EQ(nextRun.read("FirstRun", ""), "ran ;p");
        EXPECT_EQ(nextRun.read("JKPath", ""), "/home/player/Jedi Knight ÄÖ/");
        EXPECT_EQ(nextRun.read("windowgui", ""), "0");
        EXPECT_EQ(nextRun.read("Missing", "x"), "x");
    }
    // The file is an ordinary INI file, every key in one group.
    std::ifstream in(dir.path() / "Oxbrindle/Oxbrindle.ini");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("[Settings]"), std::string::npos) << text;
    EXPECT_NE(text.find("windowgui=0"), std::string::npos) << text;
}

TEST(IniSettingsStorageTest, AFolderThatCannotBeMadeFailsAndSaysWhere) {
    TempDir dir;
    dir.file("Oxbrindle"); // a plain file where the settings folder must go
    IniSettingsStorage blocked(QString::fromStdString(dir.path().string()));
    try {
        blocked.write("JKPath", "");
        FAIL() << "no failure";
    } catch (const SettingsStorageError& failure) {
        EXPECT_NE(std::string(failure.what()).find(dir.path().string() + "/Oxbrindle"), std::string::npos)
            << failure.what();
    }
}

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<fs::path> setAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("Oxbrindle.ini.damaged-"))
            found.push_back(entry.path());
    return found;
}

// What a settings file an editor or the player left is read as, and what a write does to it.
TEST(IniSettingsStorageTest, AFileIsReadAsTheTextItHoldsAndOneThatCannotBeWrittenHoldsChangesForTheRun) {
    const struct {
        const char* what;
        std::string bytes;
        bool readOnly;
        bool damaged;
    } cases[] = {
        {"read-only", "[Settings]\nwindowgui=1\n", true, false},
        {"a byte-order mark", "\xEF\xBB\xBF[Settings]\nwindowgui=1\n", false, false},
        {"a byte-order mark and CR LF", "\xEF\xBB\xBF[Settings]\r\nwindowgui=1\r\n", false, false},
        {"CR LF", "[Settings]\r\nwindowgui=1\r\n", false, false},
        {"a byte-order mark before bytes of no text", "\xEF\xBB\xBF\xFF\xFEwindowgui=1\n", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir.path() / "Oxbrindle/Oxbrindle.ini";
        put(file, c.bytes);
        dir.shareWithEveryone();
        if (c.readOnly)
            fs::permissions(file, fs::perms::owner_read | fs::perms::others_read);
        const QString folder = QString::fromStdString(dir.path().string());
        // As root the file would be written whatever its mode.
        EXPECT_TRUE(runUnprivileged([&] {
            IniSettingsStorage storage(folder);
            EXPECT_EQ(storage.read("windowgui", "default"), c.damaged ? "default" : "1");
            EXPECT_EQ(storage.takeNotices().size(), c.damaged ? 1 : 0);
            // What the program keeps up to date on its own goes to the log alone, and leaves the
            // notice for the player's first change.
            storage.writeUnasked("JKWine", "/usr/bin/wine");
            EXPECT_TRUE(storage.takeNotices().isEmpty());
            storage.write("HotKeyIp", "1");
            storage.write("windowgui", "0");
            const QStringList notices = storage.takeNotices();
            if (c.readOnly) {
                EXPECT_EQ(notices.size(), 1) << "once, not for each write";
                EXPECT_TRUE(notices.value(0).startsWith("Cannot save the setting HotKeyIp to " +
                                                        QString::fromStdString(file.string()) +
                                                        ": the file cannot be written."))
                    << notices.value(0).toStdString();
            } else {
                EXPECT_TRUE(notices.isEmpty()) << notices.join('\n').toStdString();
            }
            // This run goes on with the changes, and the next one where they could be saved.
            EXPECT_EQ(storage.read("HotKeyIp", ""), "1");
            EXPECT_EQ(storage.read("windowgui", ""), "0");
            EXPECT_EQ(storage.read("JKWine", ""), "/usr/bin/wine");
            if (c.readOnly)
                EXPECT_EQ(contentOf(file), c.bytes) << "the file stays as it is";
            else
                EXPECT_EQ(contentOf(file), "[Settings]\nHotKeyIp=1\nJKWine=/usr/bin/wine\nwindowgui=0\n");
            EXPECT_EQ(setAside(file.parent_path()).size(), c.damaged ? 1u : 0u);
            return !::testing::Test::HasFailure();
        }));
    }
}

TEST(IniSettingsStorageTest, ADamagedFileIsKeptAsideAndTheStorageStartsEmpty) {
    std::string noise;
    for (int i = 0; i < 2048; ++i)
        noise += static_cast<char>((i * 7919 + 13) % 256);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"random bytes", noise},
        {"a NUL in a value", std::string("[Settings]\nJKPath=/g/\0x\n", 24)},
        {"no group, only other bytes", "JKPath /g/ windowgui 1\n"},
        {"a group name that is not valid UTF-8", "[Sett\xffings]\nwindowgui=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir.path() / "Oxbrindle/Oxbrindle.ini";
        put(file, c.bytes);
        IniSettingsStorage storage(QString::fromStdString(dir.path().string()));

        EXPECT_EQ(storage.read("windowgui", "default"), "default");
        const QStringList notices = storage.takeNotices();
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(storage.takeNotices().isEmpty()) << "said twice";
        const auto aside = setAside(file.parent_path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(contentOf(aside[0]), c.bytes) << "the damaged file is kept as it was";
        EXPECT_TRUE(notices[0].contains(QString::fromStdString(aside[0].string())))
            << notices[0].toStdString();

        storage.write("windowgui", "1");
        EXPECT_EQ(contentOf(file), "[Settings]\nwindowgui=1\n");
        EXPECT_EQ(IniSettingsStorage(QString::fromStdString(dir.path().string())).read("windowgui", ""), "1");
    }
}

TEST(IniSettingsStorageTest, AValueThatIsNoTextIsRefusedAndItsBytesOutliveOtherWrites) {
    TempDir dir;
    const fs::path file = dir.path() / "Oxbrindle/Oxbrindle.ini";
    const std::string latin1Path = "JKPath=/home/p/\xe9t\xe9/";
    put(file, "[Settings]\n" + latin1Path + "\nwindowgui=0\n");
    const QString folder = QString::fromStdString(dir.path().string());
    IniSettingsStorage storage(folder);

    EXPECT_THROW(storage.read("JKPath", ""), UndecodableSettingError);
    EXPECT_EQ(storage.read("windowgui", ""), "0");
    EXPECT_TRUE(storage.takeNotices().isEmpty()) << "a file with one such value is not damaged";
    storage.write("windowgui", "1");
    EXPECT_NE(contentOf(file).find("\n" + latin1Path + "\n"), std::string::npos) << contentOf(file);
    EXPECT_NE(contentOf(file).find("windowgui=1"), std::string::npos) << contentOf(file);
    EXPECT_TRUE(setAside(file.parent_path()).empty());

    // The next run finds it as it was; a new folder then replaces it.
    IniSettingsStorage nextRun(folder);
    EXPECT_THROW(nextRun.read("JKPath", ""), UndecodableSettingError);
    nextRun.write("JKPath", "/games/jk/");
    EXPECT_EQ(nextRun.read("JKPath", ""), "/games/jk/");
    nextRun.write("windowgui", "0");
    EXPECT_EQ(contentOf(file).find(latin1Path), std::string::npos) << contentOf(file);
}

} // namespace
