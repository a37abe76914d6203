#include "core/content/ContentName.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ContentNameTest, OnlyANamePartWindowsKeepsAsItIsPasses) {
    struct Case {
        std::string name;
        bool taken;
    };
    const Case cases[] = {
        {"Aardvark Mod", true},
        {"Name (2)", true},
        {"My \"Big\" Mod", true},
        {"v1.2 final", true},
        {"\xc3\xa9t\xc3\xa9", true},
        {"x", true},
        {"", false},
        {".", false},
        {"..", false},
        {".hidden", false},
        {"trailing.", false},
        {" leading", false},
        {"trailing ", false},
        {"a/b", false},
        {"a\\b", false},
        {"tab\there", false},
        {std::string("nul\0byte", 8), false},
        {"line\nbreak", false},
        {"del\x7f", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isContentName(c.name), c.taken) << '"' << c.name << '"';
}

} // namespace
