#include "core/content/ContentFolderName.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentFolderNameTest, MakesANameWindowsCanOpenAsAFolder) {
    const std::pair<std::string, std::string> cases[] = {
        {"Aardvark Mod", "Aardvark Mod"},
        {"  .Dots and spaces. . ", "Dots and spaces"},
        {".oxbrindle-unpack-Ab12Cd", "oxbrindle-unpack-Ab12Cd"}, // hidden, as unpack folders in Mods/ are
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"tab\there\x01\x7f", "tabhere"},
        {"Caf\xc3\xa9 \xe2\x80\x94 Niveau", "Caf\xc3\xa9 \xe2\x80\x94 Niveau"},
        {"next\xc2\x85line", "nextline"}, // U+0085, a control character
        {"Caf\xe9", "Caf_"},              // Latin-1, not valid UTF-8
        {"..", ""},
        {".", ""},
        {"", ""},
        {"CON", "_CON"},
        {"com1.txt", "_com1.txt"},
        {"Lpt9", "_Lpt9"},
        {"console", "console"},
        {"COM0", "COM0"},
        {". nul", "_nul"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ContentFolderName::safe(text), expected) << text;
        EXPECT_EQ(ContentFolderName::isSafe(text), text == expected && !text.empty()) << text;
    }
}

TEST(ContentFolderNameTest, ProposesTheArchiveNameWithoutItsArchiveExtensions) {
    const std::pair<std::string, std::string> cases[] = {
        {"Aardvark Mod v1.2.zip", "Aardvark Mod v1.2"},
        {"pack.tar.gz", "pack"},
        {"pack.TGZ", "pack"},
        {"LEVEL.GOB", "LEVEL"},
        {"notes.txt", "notes.txt"},
        {"Old Mod.rar", "Old Mod"},
        {"CON.zip", "_CON"},
        {"...zip", ""},
    };
    for (const auto& [fileName, expected] : cases)
        EXPECT_EQ(ContentFolderName::fromArchiveFileName(fileName), expected) << fileName;
}

} // namespace
