#include "qt/IniSettingsStore.h"

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(IniSettingsStoreTest, EveryWriteIsOnDiskForTheNextRun) {
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    {
        IniSettingsStore store(folder);
        EXPECT_EQ(store.read("FirstRun", "fallback"), "fallback");
        store.write("FirstRun", "ran ;p");
        store.write("JKPath", "/home/player/Jedi Knight ÄÖ/");
        store.write("windowgui", "1");
        store.write("windowgui", "0");
        // No destructor, no explicit sync: a crash right now must not lose anything.
        EXPECT_TRUE(fs::exists(dir.path() / "Oxbrindle/Oxbrindle.ini"));
        IniSettingsStore nextRun(folder);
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

TEST(IniSettingsStoreTest, AWriteThatCannotBeSavedFailsAndSaysWhere) {
    TempDir dir;
    dir.file("Oxbrindle"); // a plain file where the settings folder must go
    IniSettingsStore blocked(QString::fromStdString(dir.path().string()));
    try {
        blocked.write("JKPath", "");
        FAIL() << "no failure";
    } catch (const SettingsStoreError& failure) {
        EXPECT_NE(std::string(failure.what()).find(dir.path().string() + "/Oxbrindle"), std::string::npos)
            << failure.what();
    }

    TempDir readOnly;
    const QString folder = QString::fromStdString(readOnly.path().string());
    IniSettingsStore(folder).write("FirstRun", "ran ;p");
    readOnly.shareWithEveryone();
    fs::permissions(readOnly.path() / "Oxbrindle", fs::perms::owner_read | fs::perms::owner_exec |
                                                       fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(readOnly.path() / "Oxbrindle/Oxbrindle.ini",
                    fs::perms::owner_read | fs::perms::others_read);
    EXPECT_TRUE(runUnprivileged([&] {
        IniSettingsStore store(folder);
        try {
            // The value the file already holds needs no write; a new one does, and cannot be saved.
            store.write("FirstRun", "ran ;p");
        } catch (const SettingsStoreError&) {
            return false;
        }
        try {
            store.write("JKPath", "/x/");
        } catch (const SettingsStoreError&) {
            return store.read("FirstRun", "") == "ran ;p";
        }
        return false;
    })) << "a write to a read-only settings file did not fail";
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

TEST(IniSettingsStoreTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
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
        {"a group name that is no text", "[Sett\xffings]\nwindowgui=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir.path() / "Oxbrindle/Oxbrindle.ini";
        put(file, c.bytes);
        IniSettingsStore store(QString::fromStdString(dir.path().string()));

        EXPECT_EQ(store.read("windowgui", "default"), "default");
        const QStringList notices = store.takeNotices();
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(store.takeNotices().isEmpty()) << "said twice";
        const auto aside = setAside(file.parent_path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(contentOf(aside[0]), c.bytes) << "the damaged file is kept as it was";
        EXPECT_TRUE(notices[0].contains(QString::fromStdString(aside[0].string())))
            << notices[0].toStdString();

        store.write("windowgui", "1");
        EXPECT_EQ(contentOf(file), "[Settings]\nwindowgui=1\n");
        EXPECT_EQ(IniSettingsStore(QString::fromStdString(dir.path().string())).read("windowgui", ""), "1");
    }
}

TEST(IniSettingsStoreTest, AValueThatIsNoTextIsRefusedAndItsBytesOutliveOtherWrites) {
    TempDir dir;
    const fs::path file = dir.path() / "Oxbrindle/Oxbrindle.ini";
    const std::string latin1Path = "JKPath=/home/p/\xe9t\xe9/";
    put(file, "[Settings]\n" + latin1Path + "\nwindowgui=0\n");
    const QString folder = QString::fromStdString(dir.path().string());
    IniSettingsStore store(folder);

    EXPECT_THROW(store.read("JKPath", ""), UndecodableSettingError);
    EXPECT_EQ(store.read("windowgui", ""), "0");
    EXPECT_TRUE(store.takeNotices().isEmpty()) << "a file with one such value is not damaged";
    store.write("windowgui", "1");
    EXPECT_NE(contentOf(file).find("\n" + latin1Path + "\n"), std::string::npos) << contentOf(file);
    EXPECT_NE(contentOf(file).find("windowgui=1"), std::string::npos) << contentOf(file);
    EXPECT_TRUE(setAside(file.parent_path()).empty());

    // The next run finds it as it was; a new folder then replaces it.
    IniSettingsStore nextRun(folder);
    EXPECT_THROW(nextRun.read("JKPath", ""), UndecodableSettingError);
    nextRun.write("JKPath", "/games/jk/");
    EXPECT_EQ(nextRun.read("JKPath", ""), "/games/jk/");
    nextRun.write("windowgui", "0");
    EXPECT_EQ(contentOf(file).find(latin1Path), std::string::npos) << contentOf(file);
}

} // namespace
