#include "core/content/ContentDetails.h"

#include "fakes/FakeFileSystem.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentDetailsTest, DecodesAReadmeAsUtf8WhereValidElseAsWindows1252) {
    const struct {
        const char* what;
        std::string bytes;
        bool cutShort;
        QString text;
    } cases[] = {
        {"UTF-8", "Caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80", false, "Café — 😀"},
        {"UTF-8 behind a byte order mark", "\xEF\xBB\xBFJedi", false, "Jedi"},
        {"Windows-1252 letters", "Caf\xE9 na\xEFve", false, "Café naïve"},
        {"Windows-1252 punctuation in 0x80-0x9F", "\x93Quoted\x94 \x96 \x80\x35 \x99", false,
         "“Quoted” – €5 ™"},
        {"bytes Windows-1252 leaves undefined", "a\x81\x8D\x8F\x90\x9D", false,
         "a\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a sequence cut off where the read stopped", "Caf\xC3\xA9 caf\xC3", true, "Café caf"},
        {"a four-byte sequence cut off after three", "ok \xF0\x9F\x98", true, "ok "},
        {"the same bytes at the true end of the file", "Caf\xC3\xA9 caf\xC3", false, "CafÃ© cafÃ"},
        {"invalid UTF-8 before the cut", "caf\xE9 \xC3", true, "café Ã"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeReadme(c.bytes, c.cutShort), c.text);
    }
}

TEST(ContentDetailsTest, TakesTheFirstLinesOfAReadme) {
    const struct {
        const char* what;
        QString text;
        std::size_t count;
        QStringList lines;
    } cases[] = {
        {"any line ends", "one\r\ntwo\rthree\nfour", 10, {"one", "two", "three", "four"}},
        {"blank lines around left out, inside kept",
         "\r\n  \r\nTitle  \r\n\r\nBody\t\r\n\r\n\r\n",
         10,
         {"Title", "", "Body"}},
        {"a DOS end-of-file mark and other controls", "Mod\x07 v1\r\n\x1A", 10, {"Mod v1"}},
        {"tabs kept", "a\tb", 10, {"a\tb"}},
        {"no more than asked", "1\n2\n3\n4", 2, {"1", "2"}},
        {"nothing but blanks", " \n\n", 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(firstLines(c.text, c.count), c.lines);
    }
}

TEST(ContentDetailsTest, ChoosesTheReadmeAndThePicture) {
    const struct {
        const char* what;
        std::vector<std::string> files;
        std::string readme;
        std::string picture;
    } cases[] = {
        {"a readme by name over a text file nearer the top",
         {"notes.txt", "docs/ReadMe.TXT", "docs/shot.png"},
         "docs/ReadMe.TXT",
         "docs/shot.png"},
        {"the readme nearest the top",
         {"a/readme.txt", "readme_first.txt", "a/b/README.txt"},
         "readme_first.txt",
         ""},
        {"the first by name, ignoring case", {"b.txt", "A.txt", "c.TXT"}, "A.txt", ""},
        {"the picture nearest the top, then by name",
         {"shots/a.png", "z.GIF", "cover.JPEG", "m.jpg", "x.bmp"},
         "",
         "cover.JPEG"},
        {"hidden files and other types left out",
         {".readme.txt", ".cover.png", "readme.doc", "cover.tga"},
         "",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFileSystem files;
        files.addFolder("/game/Mods/Aardvark");
        for (const std::string& file : c.files)
            files.addFile("/game/Mods/Aardvark/" + file, "text");
        const ContentDetails details = contentDetails(files, "/game/Mods/Aardvark");
        EXPECT_EQ(details.readme, c.readme.empty() ? "" : "/game/Mods/Aardvark/" + c.readme);
        EXPECT_EQ(details.picture, c.picture.empty() ? "" : "/game/Mods/Aardvark/" + c.picture);
    }
}

TEST(ContentDetailsTest, CountsFilesAndBytesAndReadsTheStartOfTheReadme) {
    FakeFileSystem files;
    files.addFile("/game/Cogs/Pack/a.cog", std::string(1000, 'x'));
    files.addFile("/game/Cogs/Pack/sub/b.cog", std::string(24, 'x'));
    files.addFolder("/game/Cogs/Pack/empty");
    // 4096 bytes end inside the last "é" read: the start is still UTF-8, not Windows-1252.
    std::string readme = "Pack\r\nx";
    while (readme.size() < 5000)
        readme += "\xC3\xA9";
    files.addFile("/game/Cogs/Pack/readme.txt", readme);

    const ContentDetails details = contentDetails(files, "/game/Cogs/Pack", {.readmeBytes = 4096});
    EXPECT_EQ(details.name, "Pack");
    EXPECT_EQ(details.files, 3u);
    EXPECT_EQ(details.bytes, 1024u + readme.size());
    EXPECT_FALSE(details.countStopped);
    ASSERT_EQ(details.readmeLines.size(), 2);
    EXPECT_EQ(details.readmeLines[0], "Pack");
    EXPECT_EQ(details.readmeLines[1], "x" + QString(2044, u'é'));

    // A readme that cannot be read leaves the rest to show.
    files.markUnreadable("/game/Cogs/Pack/readme.txt");
    const ContentDetails unread = contentDetails(files, "/game/Cogs/Pack");
    EXPECT_EQ(unread.readme, "/game/Cogs/Pack/readme.txt");
    EXPECT_TRUE(unread.readmeLines.isEmpty());
    EXPECT_EQ(unread.files, 3u);

    // Counting stops at the limit, which counts folders too, and says so.
    const ContentDetails cut = contentDetails(files, "/game/Cogs/Pack", {.entries = 3});
    EXPECT_TRUE(cut.countStopped);
    EXPECT_EQ(cut.files, 2u); // a.cog, empty/ and readme.txt, in order of name; sub/ is past the limit
    EXPECT_EQ(describedSize(cut), "more than 2 files, over 5.9 KB");
}

TEST(ContentDetailsTest, DescribesTheSizeAndMakesAToolTip) {
    const struct {
        std::size_t files;
        std::uint64_t bytes;
        const char* text;
    } sizes[] = {
        {1, 1, "1 file, 1 byte"},
        {0, 0, "0 files, 0 bytes"},
        {2, 1023, "2 files, 1023 bytes"},
        {3, 1536, "3 files, 1.5 KB"},
        {12, 34 * 1024 * 1024 + 100, "12 files, 34 MB"},
        {5, 3ull * 1024 * 1024 * 1024 / 2, "5 files, 1.5 GB"},
    };
    for (const auto& s : sizes) {
        ContentDetails details;
        details.files = s.files;
        details.bytes = s.bytes;
        EXPECT_EQ(describedSize(details), s.text);
    }
}

} // namespace
