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
        EXPECT_EQ(store.read("Oxbrindle", "Settings", "FirstRun", "fallback"), "fallback");
        store.write("Oxbrindle", "Settings", "FirstRun", "ran ;p");
        store.write("Oxbrindle", "Settings", "JKPath", "/home/player/Jedi Knight ÄÖ/");
        store.write("Oxbrindle", "Settings", "windowgui", "1");
        store.write("Oxbrindle", "Settings", "windowgui", "0");
        store.write("Oxbrindle", "Other", "windowgui", "other section");
        // No destructor, no explicit sync: a crash right now must not lose anything.
        EXPECT_TRUE(fs::exists(dir.path() / "Oxbrindle/Oxbrindle.ini"));
        IniSettingsStore nextRun(folder);
        EXPECT_EQ(nextRun.read("Oxbrindle", "Settings", "FirstRun", ""), "ran ;p");
        EXPECT_EQ(nextRun.read("Oxbrindle", "Settings", "JKPath", ""), "/home/player/Jedi Knight ÄÖ/");
        EXPECT_EQ(nextRun.read("Oxbrindle", "Settings", "windowgui", ""), "0");
        EXPECT_EQ(nextRun.read("Oxbrindle", "Other", "windowgui", ""), "other section");
        EXPECT_EQ(nextRun.read("Oxbrindle", "Settings", "Missing", "x"), "x");
    }
    // The file is an ordinary INI file with one group per section.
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
        blocked.write("Oxbrindle", "Settings", "JKPath", "");
        FAIL() << "no failure";
    } catch (const SettingsStoreError& failure) {
        EXPECT_NE(std::string(failure.what()).find(dir.path().string() + "/Oxbrindle"), std::string::npos)
            << failure.what();
    }

    TempDir readOnly;
    const QString folder = QString::fromStdString(readOnly.path().string());
    IniSettingsStore(folder).write("Oxbrindle", "Settings", "FirstRun", "ran ;p");
    readOnly.shareWithEveryone();
    fs::permissions(readOnly.path() / "Oxbrindle", fs::perms::owner_read | fs::perms::owner_exec |
                                                       fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(readOnly.path() / "Oxbrindle/Oxbrindle.ini",
                    fs::perms::owner_read | fs::perms::others_read);
    EXPECT_TRUE(runUnprivileged([&] {
        IniSettingsStore store(folder);
        try {
            // The value the file already holds needs no write; a new one does, and cannot be saved.
            store.write("Oxbrindle", "Settings", "FirstRun", "ran ;p");
        } catch (const SettingsStoreError&) {
            return false;
        }
        try {
            store.write("Oxbrindle", "Settings", "JKPath", "/x/");
        } catch (const SettingsStoreError&) {
            return store.read("Oxbrindle", "Settings", "FirstRun", "") == "ran ;p";
        }
        return false;
    })) << "a write to a read-only settings file did not fail";
}

} // namespace
