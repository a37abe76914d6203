#include "core/GameFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The one rule for the form: a final '/' is added when missing, and nothing else is rewritten, so
// the settings get back exactly what they stored.
TEST(GameFolderFormTest, EndsInASlashAndKeepsEveryOtherByte) {
    struct Case {
        std::string given;
        std::string path;
    };
    const Case cases[] = {
        {"", ""},
        {"/", "/"},
        {"//", "//"},
        {"/games/JK", "/games/JK/"},
        {"/games/JK/", "/games/JK/"},
        {"/games//JK", "/games//JK/"},
        {"/games/./JK/../JK", "/games/./JK/../JK/"},
        {"JK", "JK/"},
        {"/games/JK ", "/games/JK /"},
        {"/games/C:\\JK\\", "/games/C:\\JK\\/"},
        {"/games/caf\xe9", "/games/caf\xe9/"}, // not valid UTF-8: kept as bytes
    };
    for (const Case& c : cases) {
        const GameFolder folder(c.given);
        EXPECT_EQ(folder.path(), c.path) << c.given;
        EXPECT_EQ(folder.isEmpty(), c.path.empty()) << c.given;
        EXPECT_EQ(GameFolder(folder.path()), folder) << c.given;
    }
}

TEST(GameFolderFormTest, TextIsTheUtf8OfThePath) {
    const GameFolder fromText = GameFolder::fromText(QStringLiteral("/Spiele/Jedi Knight \u00e4"));
    EXPECT_EQ(fromText.path(), "/Spiele/Jedi Knight \xc3\xa4/");
    EXPECT_EQ(fromText.text(), QStringLiteral("/Spiele/Jedi Knight \u00e4/"));
    EXPECT_EQ(GameFolder::fromText(fromText.text()), fromText);
    EXPECT_EQ(GameFolder::fromText(QString()), GameFolder());
    // Bytes that are no UTF-8 show as a replacement character, which names another folder.
    const GameFolder undecodable("/games/caf\xe9");
    EXPECT_EQ(undecodable.text(), QStringLiteral("/games/caf\ufffd/"));
    EXPECT_NE(GameFolder::fromText(undecodable.text()), undecodable);
}

TEST(GameFolderFormTest, JoinsAndComparisonsFollowTheForm) {
    const GameFolder folder("/games/JK");
    EXPECT_EQ(folder / "jk.exe", "/games/JK/jk.exe");
    EXPECT_EQ(folder / "Resource/Cog/", "/games/JK/Resource/Cog/");
    EXPECT_EQ(folder / "", "/games/JK/");
    EXPECT_EQ(GameFolder("/") / "jk.exe", "/jk.exe");
    // Without a folder a join is relative to wherever the program runs: callers refuse it first.
    EXPECT_EQ(GameFolder() / "jk.exe", "jk.exe");

    EXPECT_EQ(folder, GameFolder("/games/JK/"));
    EXPECT_NE(folder, GameFolder("/games/jk/"));
    EXPECT_NE(folder, GameFolder("/games/./JK/"));
    EXPECT_NE(folder, GameFolder());
    EXPECT_EQ(GameFolder(), GameFolder(""));
}

} // namespace
