#include "core/shortcut/DrivePath.h"

#include "core/shortcut/EncodeError.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(DrivePathTest, NormalizesDrivePathsAsWindowsResolvesThem) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Z:\\home\\player\\JK\\jk.exe", "Z:\\home\\player\\JK\\jk.exe"},
        {"z:/home//player/./JK/../JK/jk.exe", "Z:\\home\\player\\JK\\jk.exe"},
        {"C:\\..\\jk.exe", "C:\\jk.exe"},
        {"C:\\", "C:\\"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Lnk::normalizeDrivePath(in), out) << in;
    for (const std::string bad : {"jk.exe", "\\\\server\\share\\jk.exe", "Z:", "Z:jk.exe", "1:\\jk.exe",
                                  "Z:\\a|b\\jk.exe", "Z:\\jk.exe?", "Z:\\caf\xE9.exe"})
        EXPECT_THROW(Lnk::normalizeDrivePath(bad), Lnk::EncodeError) << bad;
}

TEST(DrivePathTest, RelativePathLeadsFromTheLinkFolder) {
    struct Case {
        std::string target;
        std::string folder;
        std::optional<std::string> relative;
    };
    const std::vector<Case> cases = {
        {"Z:\\g\\JK\\jk.exe", "Z:\\g\\JK", ".\\jk.exe"},
        {"Z:\\g\\JK\\bin\\jk.exe", "Z:\\g\\JK", ".\\bin\\jk.exe"},
        {"Z:\\g\\jk.exe", "Z:\\g\\JK", "..\\jk.exe"},
        {"Z:\\a\\jk.exe", "Z:\\b\\c", "..\\..\\a\\jk.exe"},
        {"Z:\\jk.exe", "Z:\\", ".\\jk.exe"},
        {"Z:\\g\\jk.exe", "Z:\\g\\jk.exe\\sub", "..\\..\\jk.exe"},
        {"Z:\\g\\JK\\jk.exe", "z:\\g\\jk", "..\\JK\\jk.exe"}, // names on Z: are case-sensitive
        {"C:\\jk.exe", "Z:\\g", std::nullopt},
        {"Z:\\", "Z:\\g", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lnk::makeRelativePath(c.target, c.folder), c.relative) << c.target << " from " << c.folder;
}

} // namespace
