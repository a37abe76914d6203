#include "core/installs/LaunchOptions.h"

#include "core/installs/ShellWords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

using Variables = std::vector<std::pair<std::string, std::string>>;
using Words = std::vector<std::string>;

TEST(LaunchOptionsTest, SteamsOptionsSplitAroundTheCommandAsItsShellWould) {
    struct Case {
        const char* text;
        Variables environment;
        Words wrapper;
        Words gameArguments;
    };
    const std::vector<Case> cases{
        {"", {}, {}, {}},
        {"   ", {}, {}, {}},
        {"WINEDLLOVERRIDES=\"ddraw=n,b\" %command%", {{"WINEDLLOVERRIDES", "ddraw=n,b"}}, {}, {}},
        {"A='one two' B=\"it's\" C=a\\ b D= %command%",
         {{"A", "one two"}, {"B", "it's"}, {"C", "a b"}, {"D", ""}},
         {},
         {}},
        {"A=1 A=2 %command%", {{"A", "2"}}, {}, {}},
        {"gamemoderun %command%", {}, {"gamemoderun"}, {}},
        {"env A=1 mangohud %command% -windowed", {}, {"env", "A=1", "mangohud"}, {"-windowed"}},
        {"DXVK_HUD=fps gamemoderun %command% -path \"Mods\\\\My Mod\" ''",
         {{"DXVK_HUD", "fps"}},
         {"gamemoderun"},
         {"-path", "Mods\\My Mod", ""}},
        // Variables set only before the first command word; a quoted name is a command.
        {"nice A=1 %command%", {}, {"nice", "A=1"}, {}},
        {"\"A\"=1 %command%", {}, {"A=1"}, {}},
        {"1A=2 %command%", {}, {"1A=2"}, {}},
        // Steam appends options without %command% to the game's command.
        {"-windowed -path Mods", {}, {}, {"-windowed", "-path", "Mods"}},
        {"A=1 -windowed", {}, {}, {"A=1", "-windowed"}},
        {"%command% -windowed # the rest is a comment", {}, {}, {"-windowed"}},
        {"%command% a\\\nb", {}, {}, {"ab"}},
    };
    for (const Case& each : cases) {
        const ParsedLaunchOptions parsed = parseSteamLaunchOptions(each.text);
        EXPECT_EQ(parsed.problem, "") << each.text;
        EXPECT_EQ(parsed.options, (LaunchOptions{each.environment, each.wrapper, each.gameArguments}))
            << each.text;
    }
}

// What only a shell could do is refused whole: applying a part could run something else.
TEST(LaunchOptionsTest, WhatOnlyAShellCouldHonourLeavesNothingApplied) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"A='unclosed %command%", "quote is not closed"},
        {"%command% -path \"Mods", "quote is not closed"},
        {"PATH=$HOME/bin:$PATH %command%", "expanded"},
        {"A=\"$(id)\" %command%", "expanded"},
        {"A=`id` %command%", "expanded"},
        {"%command% > log.txt", "would need a shell"},
        {"%command%; rm -rf x", "would need a shell"},
        {"gamemoderun %command% && true", "would need a shell"},
        {"~/bin/wrap %command%", "home folder"},
        {"%command% %command%", "%command%"},
        {"wrap%command%", "%command%"},
    };
    for (const auto& [text, problem] : cases) {
        const ParsedLaunchOptions parsed = parseSteamLaunchOptions(text);
        EXPECT_THAT(parsed.problem, HasSubstr(problem)) << text;
        EXPECT_TRUE(parsed.options.empty()) << text;
    }
    // Quoted, the same characters are plain text.
    EXPECT_EQ(parseSteamLaunchOptions("%command% '$HOME; ~' \"a>b\"").options.gameArguments,
              (Words{"$HOME; ~", "a>b"}));
}

TEST(LaunchOptionsTest, QuotedWordsSplitBackAsTheyWere) {
    for (const Words& words : std::vector<Words>{{},
                                                 {""},
                                                 {"plain", "-path", "C:/x,y=z"},
                                                 {"it's", "\"q\"", "a b", "\\", "$HOME", "~", "#x"},
                                                 {"two\nlines", "tab\there", "; rm", "\xc3\xbc"}}) {
        const std::string text = ShellWords::quoted(words);
        EXPECT_EQ(ShellWords::texts(text), words) << text;
    }
    EXPECT_EQ(ShellWords::quoted({"gamemoderun", "two words", ""}), "gamemoderun 'two words' ''");
}

} // namespace
