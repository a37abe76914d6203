#include "core/shortcut/WinePath.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(WinePathTest, MapsAbsoluteUnixPathsThroughDriveZ) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/home/a/JK/jk.exe", "Z:\\home\\a\\JK\\jk.exe"},
        {"/", "Z:\\"},
        {"//home///a/./JK/", "Z:\\home\\a\\JK\\"},
        {"/home/a/../b", "Z:\\home\\a\\..\\b"},
        {"/home/j\xC3\xB6rg/\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B",
         "Z:\\home\\j\xC3\xB6rg\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B"},
        {"/games/Jedi Knight/jk.exe", "Z:\\games\\Jedi Knight\\jk.exe"},
    };
    for (const auto& [unix, wine] : cases)
        EXPECT_EQ(WinePath::fromUnix(unix), wine) << unix;
}

TEST(WinePathTest, RefusesPathsWindowsCannotName) {
    for (const std::string bad : {"", "home/a/jk.exe", "./jk.exe", "/home/a\\b/jk.exe", "/home/what?/jk.exe",
                                  "/home/a:b/jk.exe", "/home/tab\there"})
        EXPECT_THROW(WinePath::fromUnix(bad), std::invalid_argument) << bad;
}

} // namespace
