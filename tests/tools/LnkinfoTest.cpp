#include "core/shortcut/LnkLayout.h"
#include "core/shortcut/LnkLinkInfo.h"
#include "core/shortcut/WinePath.h"
#include "lnk/LnkShortcutFiles.h"
#include "support/LnkFixtures.h"
#include "support/TempDir.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// lnkinfo reads what we write, as an independent check of the layout.

namespace fs = std::filesystem;
using namespace LnkFixtures;

// lnkinfo (Debian's liblnk-utils) prints "\tName\t\t: value" lines and plain "Contains ..." lines;
// this keeps them in order, the plain ones with an empty value.
std::vector<std::pair<std::string, std::string>> lnkinfoFields(const std::string& path) {
    const std::string command = "lnkinfo '" + path + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run lnkinfo");
    std::string output;
    std::array<char, 4096> buffer{};
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    if (status != 0)
        throw std::runtime_error("lnkinfo failed:\n" + output);
    std::vector<std::pair<std::string, std::string>> fields;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(": ");
        std::string key = line.substr(0, colon);
        const std::string value = colon == std::string::npos ? "" : line.substr(colon + 2);
        key.erase(0, key.find_first_not_of('\t'));
        key.erase(key.find_last_not_of("\t ") + 1);
        fields.emplace_back(key, value);
    }
    return fields;
}

bool hasLine(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& key) {
    return std::any_of(fields.begin(), fields.end(), [&key](const auto& f) { return f.first == key; });
}

std::string field(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& key) {
    for (const auto& [k, v] : fields) {
        if (k == key)
            return v;
    }
    return "<missing " + key + ">";
}

// The path the shell items spell out: the volume name, then each long name.
std::string shellItemPath(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string path = field(fields, "Volume name");
    bool first = true;
    for (const auto& [k, v] : fields) {
        if (k != "Long name")
            continue;
        path += (first ? "" : "\\") + v;
        first = false;
    }
    return path;
}

class LnkinfoTest : public testing::Test {
protected:
    void SetUp() override {
        // This tier exists to run the outside tools, so a missing one fails rather than skips.
        ASSERT_EQ(std::system("command -v lnkinfo > /dev/null 2>&1"), 0)
            << "lnkinfo is not installed (Debian package liblnk-utils; scripts/install-deps installs it)";
    }
    TempDir m_folder;
};

TEST_F(LnkinfoTest, ReadsTargetAndArgumentsWeWrite) {
    struct Case {
        std::string target;
        std::string arguments;
        bool withLinkInfo;
    };
    const std::vector<Case> cases = {
        {WinePath::fromUnix(m_folder.path().string()) + "\\jk.exe", " -windowgui -path Mods\\MyMod", true},
        {"Z:\\home\\j\xC3\xB6rg\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\Jedi Knight\\jk.exe",
         "-path \"Mods\\\xD0\x9C\xD0\xBE\xD0\xB4\"", false},
    };
    for (const Case& c : cases) {
        const std::string path = pathIn(m_folder, "jk.lnk");
        LnkShortcutFiles().write(path, {c.target, c.arguments});

        const auto fields = lnkinfoFields(path);
        EXPECT_EQ(shellItemPath(fields), c.target);
        EXPECT_EQ(field(fields, "Command line arguments"), c.arguments);
        if (c.withLinkInfo) {
            EXPECT_EQ(field(fields, "Local path"), c.target);
            EXPECT_EQ(field(fields, "Drive type"), "Fixed (3)");
        } else {
            EXPECT_FALSE(hasLine(fields, "Local path")) << c.target;
        }
        fs::remove(path);
    }
    LnkShortcutFiles().write(pathIn(m_folder, "jk.lnk"), {cases[0].target, ""});
    EXPECT_EQ(field(lnkinfoFields(pathIn(m_folder, "jk.lnk")), "Relative path"), ".\\jk.exe");
}

TEST_F(LnkinfoTest, ReadsTheUnicodeFormOfLinkInfo) {
    const std::string target = "Z:\\home\\j\xC3\xB6rg\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\jk.exe";
    Lnk::LnkFile link;
    link.linkInfo = Lnk::makeLinkInfo(target);
    const std::string path = pathIn(m_folder, "unicode.lnk");
    writeFile(path, Lnk::serialize(link));
    EXPECT_EQ(field(lnkinfoFields(path), "Local path"), target);
}

TEST_F(LnkinfoTest, ReadsTheFieldsAResaveKeeps) {
    const std::string path = pathIn(m_folder, "jk.lnk");
    writeFile(path, Lnk::serialize(existingShortcut()));
    LnkShortcutFiles().write(path, {"Z:\\g\\jk.exe", ""});

    const auto fields = lnkinfoFields(path);
    EXPECT_EQ(field(fields, "Description"), "Jedi Knight (modded)");
    EXPECT_EQ(field(fields, "Working directory"), "C:\\Old");
    EXPECT_TRUE(hasLine(fields, "Contains an icon location string"));
    // lnkinfo shows the location from the icon environment block, which the re-save kept.
    EXPECT_TRUE(hasLine(fields, "Contains an icon location block"));
    EXPECT_EQ(field(fields, "Icon location"), "%SystemRoot%\\jk.ico");
    EXPECT_EQ(field(fields, "Icon index"), "41");
    EXPECT_EQ(field(fields, "Local path"), "Z:\\g\\jk.exe");
}

} // namespace
