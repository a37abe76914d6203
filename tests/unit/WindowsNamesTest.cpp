#include "core/content/WindowsNames.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Hash sets of pack files rely on keys that are equal exactly when the names are the same file to
// Windows, also where a character folds to plain ASCII or a byte is not UTF-8.
TEST(WindowsNamesTest, CaseKeysAreEqualExactlyWhenTheNamesAreTheSameFile) {
    const struct {
        std::string a, b;
        bool same;
    } cases[] = {
        {"Force.cog", "force.COG", true},
        {"force.cog", "forc.cog", false},
        {"\xc3\x89p\xc3\xa9"
         "e.cog",
         "\xc3\xa9P\xc3\x89"
         "E.COG",
         true},                              // Épée / éPÉE
        {"\xe2\x84\xaa.cog", "k.cog", true}, // Kelvin sign folds to k
        {"stra\xc3\x9f"
         "e",
         "strasse", false}, // no full folding: ß stays
        {"bad\xff", "BAD\xff", true},
        {"bad\xff", "bad\xfe", false},
        {"bad\xff", "bad\xc3\xbf", false}, // a lone byte is not the character ÿ
        {"\xc1\x81", "a", false},          // an overlong 'A' is no letter
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowsNames::equalIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(WindowsNames::caseKey(c.a) == WindowsNames::caseKey(c.b), c.same) << c.a << " / " << c.b;
    }
}

TEST(WindowsNamesTest, CaseKeysSortByCharacterIgnoringCase) {
    EXPECT_LT(WindowsNames::caseKey("alpha"), WindowsNames::caseKey("Bravo"));
    EXPECT_LT(WindowsNames::caseKey("Zulu"), WindowsNames::caseKey("\xc3\x89p\xc3\xa9"
                                                                   "e"));
    EXPECT_LT(WindowsNames::caseKey("\xc3\xa9t\xc3\xa9"), WindowsNames::caseKey("\xe2\x84\xa6mega")); // é < Ω
}

// Each row is in the order a Windows folder listing gives, whatever order the names come in.
TEST(WindowsNamesTest, SortAsListedIgnoresCaseThenOrdersByTheExactBytes) {
    const std::vector<std::vector<std::string>> rows = {
        {"Dark Tide", "Rebel Ops"},
        {"DarkTide", "Dark_Tide", "Dark~Tide"}, // by upper-case forms, as NTFS keeps them
        {"A", "a", "b", "B2"},
        {"MODPACK", "ModPack", "modpack", "modpack2"},
        {"alpha", "Bravo", "charlie"},
        {"Mod", "Mod 2", "Mod10", "Mod2", "Mod2x"}, // by characters, not by the numbers in them
        {"Zulu", "Épée", "épée2", "Été", "été", "Ωmega"},
        {"K", "k", "\xe2\x84\xaa"}, // the Kelvin sign is k to Windows; bytes decide then
        {"bad\xfe", "BAD\xff", "bad\xff"},
    };
    for (const auto& row : rows) {
        // Every rotation and the reverse: the order must not depend on the order names are read in.
        std::vector<std::vector<std::string>> inputs;
        for (std::size_t shift = 0; shift < row.size(); ++shift) {
            inputs.push_back(row);
            std::rotate(inputs.back().begin(), inputs.back().begin() + static_cast<std::ptrdiff_t>(shift),
                        inputs.back().end());
        }
        inputs.emplace_back(row.rbegin(), row.rend());
        for (std::vector<std::string> names : inputs) {
            WindowsNames::sortAsListed(names);
            EXPECT_EQ(names, row);
        }
    }
}

// The characters a name from Linux may hold that Windows refuses; the rest of Unicode, DEL and C1
// controls included, Windows takes.
TEST(WindowsNamesTest, ForbidsControlsSeparatorsAndWildcardsInNames) {
    using namespace std::string_view_literals;
    for (const char32_t code : U"<>:\"/\\|?*\0\x01\x09\x1F"sv)
        EXPECT_TRUE(WindowsNames::isForbiddenInName(code)) << std::hex << static_cast<std::uint32_t>(code);
    for (const char32_t code :
         {U' ', U'.', U'_', U'a', U'\x7F', U'\x80', U'\u00E9', U'\uFF1A', U'\U0001F3AE'})
        EXPECT_FALSE(WindowsNames::isForbiddenInName(code)) << std::hex << static_cast<std::uint32_t>(code);
}

} // namespace
