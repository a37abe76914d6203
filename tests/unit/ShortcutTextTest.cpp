#include "core/shortcut/ShortcutText.h"

#include "core/shortcut/ByteReader.h"
#include "core/shortcut/EncodeError.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lnk::Bytes;

Bytes utf16le(std::u16string_view text) {
    Bytes out;
    for (char16_t c : text) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return out;
}

TEST(ShortcutTextTest, Utf8ToUtf16TakesOnlyWellFormedText) {
    EXPECT_EQ(Lnk::utf8ToUtf16("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), u"a\u00e9\u20ac\U0001F600");
    EXPECT_EQ(Lnk::utf8ToUtf16(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
    const std::vector<std::string> bad = {
        "\x80",                 // a continuation byte with no lead
        "caf\xE9",              // Windows-1252, not UTF-8
        "\xE2\x82",             // cut short
        "\xC3\x28",             // a lead byte followed by no continuation
        "\xC0\xAF",             // overlong '/'
        "\xE0\x80\xAF",         // overlong '/' in three bytes
        "\xED\xA0\x80",         // a surrogate
        "\xF4\x90\x80\x80",     // past U+10FFFF
        "\xF8\x88\x80\x80\x80", // a five-byte form
    };
    for (const std::string& text : bad)
        EXPECT_THROW(Lnk::utf8ToUtf16(text), Lnk::EncodeError) << testing::PrintToString(text);
}

TEST(ShortcutTextTest, Utf16ToUtf8JoinsPairsAndReplacesLoneSurrogates) {
    struct Case {
        std::u16string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {u"J\u00e9di \U0001F600", "J\xC3\xA9"
                                  "di \xF0\x9F\x98\x80"},
        {std::u16string{u'a', 0xD800, u'b'}, "a\xEF\xBF\xBD"
                                             "b"},
        {std::u16string{u'a', 0xDC00}, "a\xEF\xBF\xBD"},
        {std::u16string{0xD83D}, "\xEF\xBF\xBD"},                     // a high surrogate at the very end
        {std::u16string{0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"}, // a pair the wrong way round
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lnk::utf16ToUtf8(utf16le(c.in)), c.out) << testing::PrintToString(c.out);
}

// Every byte survives ANSI -> UTF-8 -> UTF-16 -> ANSI, including the five holes of Windows-1252,
// which map to the code point of the same number.
TEST(ShortcutTextTest, Windows1252RoundTripsEveryByte) {
    Bytes all(256);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::uint8_t>(i);
    const std::string utf8 = Lnk::ansiToUtf8(all);
    EXPECT_EQ(Lnk::utf16ToAnsi(Lnk::utf8ToUtf16(utf8)), all);

    EXPECT_EQ(Lnk::ansiToUtf8(Bytes{0x80, 0x81, 0x9F, 0xE9}), "\xE2\x82\xAC\xC2\x81\xC5\xB8\xC3\xA9");
    EXPECT_EQ(Lnk::utf16ToAnsi(u"\u20ac\u00e9\u0416\U0001F600"), (Bytes{0x80, 0xE9, '?', '?', '?'}));
}

TEST(ShortcutTextTest, TerminatedStringsStopAtTheirNulOrFail) {
    const Bytes ansi = {'a', 'b', 0, 'c'};
    EXPECT_EQ(Lnk::ansiZ(ansi, 0, "name"), "ab");
    // Only an aligned pair of zero bytes ends UTF-16: the pair at 1..2 is half of two characters.
    const Bytes wide = {'a', 0, 0, 'b', 0, 0};
    EXPECT_EQ(Lnk::utf16Z(wide, 0, "name"), "a\xE6\x88\x80");

    struct Case {
        const char* what;
        Bytes area;
        bool wide;
    };
    for (const Case& c : {Case{"ANSI", {'a', 'b'}, false}, Case{"UTF-16", {'a', 0, 0}, true}}) {
        try {
            c.wide ? Lnk::utf16Z(c.area, 0x40, "volume label") : Lnk::ansiZ(c.area, 0x40, "volume label");
            ADD_FAILURE() << c.what << ": read a string that has no NUL";
        } catch (const Lnk::ReadFailure& failure) {
            EXPECT_EQ(failure.offset, 0x40u) << c.what;
            EXPECT_EQ(failure.message, "volume label has no terminating NUL inside its structure") << c.what;
        }
    }
}

} // namespace
