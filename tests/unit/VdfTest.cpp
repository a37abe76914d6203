#include "installs/Vdf.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

Vdf::Node text(std::string key, std::string value) {
    return Vdf::Node{std::move(key), std::move(value), {}, false};
}

Vdf::Node block(std::string key, std::vector<Vdf::Node> children) {
    return Vdf::Node{std::move(key), {}, std::move(children), true};
}

std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "k {";
    text += "leaf value";
    return text + std::string(static_cast<std::size_t>(depth), '}');
}

TEST(Vdf, ReadsWhatSteamWritesAndWhatPlayersEdit) {
    struct Case {
        const char* name;
        std::string input;
        std::vector<Vdf::Node> pairs;
    };
    const std::vector<Case> cases{
        {"empty", "", {}},
        {"quoted", "\"appid\"\t\t\"32380\"", {text("appid", "32380")}},
        {"unquoted and nested",
         "AppState\n{\n  appid 32380\n  installdir \"Star Wars Jedi Knight\"\n}\n",
         {block("AppState", {text("appid", "32380"), text("installdir", "Star Wars Jedi Knight")})}},
        {"escapes", R"("path" "C:\\Games\\\"JK\"\n\tx\q")", {text("path", "C:\\Games\\\"JK\"\n\tx\\q")}},
        {"comments",
         "// written by hand\n\"a\" // why\n{ \"b\" \"c\" } // done",
         {block("a", {text("b", "c")})}},
        {"braces against tokens", "a{b c}d{}", {block("a", {text("b", "c")}), block("d", {})}},
        {"repeated keys keep their order", "k 1 k 2", {text("k", "1"), text("k", "2")}},
        {"empty texts", "\"\" \"\"", {text("", "")}},
        {"CRLF and non-ASCII",
         "\"path\"\r\n\"/media/J\xc3\xbcrgen/Spiele\"\r\n",
         {text("path", "/media/J\xc3\xbcrgen/Spiele")}},
        {"a slash alone is text", "url a/b", {text("url", "a/b")}},
    };
    for (const Case& c : cases) {
        const Vdf::ParseResult result = Vdf::parse(c.input);
        ASSERT_TRUE(result.ok()) << c.name << ": " << result.error->message;
        EXPECT_EQ(result.root, block("", c.pairs)) << c.name;
    }
}

TEST(Vdf, RefusesBrokenTextAndSaysWhere) {
    struct Case {
        const char* name;
        std::string input;
        std::size_t offset;
    };
    const std::vector<Case> cases{
        {"quote not closed", "\"a\" \"b", 4},
        {"block not closed", "a { b c", 7},
        {"closing brace alone", "a b }", 4},
        {"key without value at the end", "a", 1},
        {"key without value in a block", "x { a }", 6},
        {"block without key", "{ a b }", 0},
        {"truncated file", "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/ho", 37},
        {"binary KeyValues", std::string("\0libraryfolders\0\x01path\0/x\0\x08\x08", 27), 27},
        {"too deep", nested(Vdf::MaxDepth + 1), 2 + 3 * Vdf::MaxDepth},
    };
    for (const Case& c : cases) {
        const Vdf::ParseResult result = Vdf::parse(c.input);
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(result.error->offset, c.offset) << c.name;
        EXPECT_FALSE(result.error->message.empty()) << c.name;
        EXPECT_EQ(result.root, Vdf::Node{}) << c.name;
    }
    EXPECT_TRUE(Vdf::parse(nested(Vdf::MaxDepth)).ok());
}

TEST(Vdf, FindsTextsByKeysIgnoringLetterCase) {
    const Vdf::ParseResult config = Vdf::parse(R"("InstallConfigStore" { "Software" { "valve" { "Steam" {
        "CompatToolMapping" { "32380" { "name" "proton_8" "config" "" } } } } } })");
    ASSERT_TRUE(config.ok());
    EXPECT_EQ(config.root.text(
                  {"InstallConfigStore", "Software", "Valve", "Steam", "CompatToolMapping", "32380", "name"}),
              "proton_8");
    EXPECT_EQ(config.root.text({"installconfigstore", "software", "valve", "steam", "compattoolmapping",
                                "32380", "config"}),
              "");
    EXPECT_EQ(config.root.text({"InstallConfigStore", "Software"}), std::nullopt) << "a block is no text";
    EXPECT_EQ(config.root.text({"InstallConfigStore", "Hardware"}), std::nullopt);
}

TEST(Vdf, ListsLibraryFoldersInBothForms) {
    const char* current = R"("libraryfolders"
{
	"contentstatsid"		"-4710316342430216297"
	"0"
	{
		"path"		"/home/player/.local/share/Steam"
		"label"		""
		"apps"
		{
			"228980"		"351952247"
		}
	}
	"1"
	{
		"path"		"/media/Games Disk/SteamLibrary"
		"apps"
		{
			"32380"		"483932150"
		}
	}
	"2"
	{
		"label"		"a block without path"
	}
})";
    const char* older = R"("LibraryFolders"
{
	"TimeNextStatsReport"		"1589136398"
	"ContentStatsID"		"-4710316342430216297"
	"1"		"/media/Games Disk/SteamLibrary"
	"2"		"/mnt/old"
})";
    EXPECT_EQ(
        Vdf::libraryPaths(Vdf::parse(current).root),
        (std::vector<std::string>{"/home/player/.local/share/Steam", "/media/Games Disk/SteamLibrary"}));
    EXPECT_EQ(Vdf::libraryPaths(Vdf::parse(older).root),
              (std::vector<std::string>{"/media/Games Disk/SteamLibrary", "/mnt/old"}));
    EXPECT_TRUE(Vdf::libraryPaths(Vdf::parse("\"AppState\" { \"appid\" \"32380\" }").root).empty());
    EXPECT_TRUE(Vdf::libraryPaths(Vdf::parse("\"libraryfolders\" \"not a block\"").root).empty());
}

} // namespace
