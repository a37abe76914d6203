#include "core/PathText.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(PathTextTest, NamesTurnIntoTextAndBack) {
    const struct {
        const char* what;
        std::string bytes;
        QString text;
    } cases[] = {
        {"plain ASCII", "/home/player/JK/Mods/", QStringLiteral("/home/player/JK/Mods/")},
        {"UTF-8 of several lengths", "/home/j\xC3\xB6rg/\xE2\x82\xAC/\xF0\x9F\x8E\xAE.zip",
         QString::fromUtf16(u"/home/j\u00F6rg/\u20AC/\U0001F3AE.zip")},
        {"blanks and shell characters", "/a b/'q' & \"w\"", QStringLiteral("/a b/'q' & \"w\"")},
        {"empty", "", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pathText(c.bytes), c.text);
        EXPECT_EQ(pathBytes(c.text), c.bytes);
    }
}

// A Latin-1 name from an old archive tool: the text shows where the name cannot be read, and does
// not lead back to the file, which a caller must be able to tell.
TEST(PathTextTest, ANameThatIsNotValidUtf8ShowsReplacementsAndDoesNotComeBack) {
    const std::string bytes = "/JK/Mods/Caf\xE9 Mod";
    const QString text = pathText(bytes);
    EXPECT_EQ(text, QString::fromUtf16(u"/JK/Mods/Caf\uFFFD Mod"));
    EXPECT_NE(pathBytes(text), bytes);
}

} // namespace
