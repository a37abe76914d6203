#include "qt/QtTrash.h"

#include "support/ScopedVariable.h"
#include "support/TempDir.h"

#include <QByteArray>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The home trash of a data folder of the test's own, on the same disk as the files it trashes.
class QtTrashTest : public ::testing::Test {
protected:
    fs::path trashed(const std::string& name) const { return data.path() / "Trash/files" / name; }
    fs::path record(const std::string& name) const {
        return data.path() / "Trash/info" / (name + ".trashinfo");
    }

    TempDir data;
    ScopedVariable dataHome{"XDG_DATA_HOME", data.path().c_str()};
    TempDir game;
    QtTrash trash;
};

TEST_F(QtTrashTest, AFolderOrFileGoesWholeToTheTrashWithARecordOfWhereItWas) {
    struct Case {
        const char* what;
        std::string parent;
        std::string name;
        bool folder;
    };
    const Case cases[] = {
        {"a mod folder", "Mods/", "Aardvark Mod", true},
        {"a plain file", "Mods/", "loose.gob", false},
        {"a name in UTF-8", "Cogs/", "\xc3\xa9t\xc3\xa9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = game.path() / (c.parent + c.name);
        game.file(c.parent + c.name + (c.folder ? "/readme.txt" : ""), "kept");

        EXPECT_TRUE(trash.moveToTrash(target.string()));

        EXPECT_FALSE(fs::exists(target));
        EXPECT_EQ(contentOf(c.folder ? trashed(c.name) / "readme.txt" : trashed(c.name)), "kept");
        // Where a file manager puts it back: the original path, percent-encoded byte for byte.
        const std::string info = contentOf(record(c.name));
        EXPECT_TRUE(info.starts_with("[Trash Info]\n")) << info;
        const auto path = info.find("\nPath=");
        ASSERT_NE(path, std::string::npos) << info;
        const std::string encoded = info.substr(path + 6, info.find('\n', path + 1) - path - 6);
        EXPECT_EQ(QByteArray::fromPercentEncoding(QByteArray::fromStdString(encoded)).toStdString(),
                  target.string());
    }
}

TEST_F(QtTrashTest, TwoOfOneNameAreBothKept) {
    game.file("Mods/Twin/a.txt", "first");
    ASSERT_TRUE(trash.moveToTrash((game.path() / "Mods/Twin").string()));
    game.file("Mods/Twin/a.txt", "second");
    ASSERT_TRUE(trash.moveToTrash((game.path() / "Mods/Twin").string()));

    std::vector<std::string> contents;
    for (const auto& entry : fs::directory_iterator(data.path() / "Trash/files"))
        contents.push_back(contentOf(entry.path() / "a.txt"));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(QtTrashTest, WhatIsNotThereOrCannotBeNamedExactlyStaysAndIsAFalseResult) {
    std::string why;
    EXPECT_FALSE(trash.moveToTrash((game.path() / "Mods/Missing").string(), why));
    EXPECT_EQ(why, "no such file or directory");
    // Decoded for Qt, the first name would read as the second.
    const fs::path odd = game.file("Cogs/\xe9t\xe9/a.cog");
    const fs::path lookalike = game.file("Cogs/\xef\xbf\xbdt\xef\xbf\xbd/a.cog");
    EXPECT_FALSE(trash.moveToTrash(odd.parent_path().string()));
    EXPECT_TRUE(fs::exists(odd));
    EXPECT_TRUE(fs::exists(lookalike));
    EXPECT_FALSE(fs::exists(data.path() / "Trash/files"));
}

} // namespace
