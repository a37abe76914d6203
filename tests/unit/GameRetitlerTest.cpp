#include "launch/GameRetitler.h"

#include "fakes/FakeGameWindows.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr float BelowOne = 0x1.fffffep-1f; // the largest float under 1

// A generator that hands out the given values and counts what was drawn.
struct Script {
    std::vector<float> values;
    std::size_t drawn = 0;
    GameRetitler::Generator generator() {
        return [this] { return values.at(drawn++); };
    }
};

TEST(RetitleGameWindowTest, NumbersTheWindowWithTheFloorOf10001TimesTheDraw) {
    const struct {
        float r;
        const char* title;
    } cases[] = {
        {0.0f, "Jedi Knight - 0"},
        {0.5f, "Jedi Knight - 5000"}, // 5000.5
        {BelowOne, "Jedi Knight - 10000"},
        // 10000 needs r of at least 10000/10001; just under it gives 9999.
        {std::nextafter(10000.0f / 10001.0f, 0.0f), "Jedi Knight - 9999"},
        {0.00015f, "Jedi Knight - 1"}, // 1.50015: the floor, not the nearest
        // 315.999991 in double precision; a float product rounds it up to 316.
        {0x1.02d76p-5f, "Jedi Knight - 315"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "r=" << c.r);
        FakeGameWindows windows;
        windows.windows = {{9, "Jedi Knight"}};
        Script script{{c.r}};
        GameRetitler instances(windows, script.generator());
        EXPECT_TRUE(instances.retitleGameWindow());
        ASSERT_EQ(windows.retitles.size(), 1u);
        EXPECT_EQ(windows.retitles.back(), std::make_pair(9, std::string(c.title)));
    }
}

// The program's own generator starts alike in every run, so a run's windows get the same titles in
// the same order as every other run's.
TEST(RetitleGameWindowTest, EveryRunNumbersTheWindowsInTheSameSequence) {
    FakeGameWindows windows;
    windows.windows = {{9, "Jedi Knight"}};
    GameRetitler instances(windows);
    std::vector<std::string> titles;
    for (int i = 0; i < 5; ++i) {
        windows.windows.back().title = "Jedi Knight";
        ASSERT_TRUE(instances.retitleGameWindow());
        titles.push_back(windows.retitles.back().second);
    }
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Jedi Knight - 8148", "Jedi Knight - 1354", "Jedi Knight - 9058",
                                        "Jedi Knight - 8350", "Jedi Knight - 1269"}));
}

TEST(RetitleGameWindowTest, RenamesOnlyAWindowTitledExactlyJediKnight) {
    FakeGameWindows windows;
    Script script{{0.0f, 0.5f, BelowOne}};
    GameRetitler instances(windows, script.generator());

    windows.windows = {{5, "Jedi Knight - 12"}, {6, "jedi knight "}};
    EXPECT_FALSE(instances.retitleGameWindow());
    EXPECT_TRUE(windows.retitles.empty());
    EXPECT_EQ(script.drawn, 0u) << "a number is drawn only for a window to rename";

    windows.windows.push_back({9, "Jedi Knight"});
    for (const char* expected : {"Jedi Knight - 0", "Jedi Knight - 5000", "Jedi Knight - 10000"}) {
        windows.windows.back().title = "Jedi Knight";
        EXPECT_TRUE(instances.retitleGameWindow());
        ASSERT_FALSE(windows.retitles.empty());
        EXPECT_EQ(windows.retitles.back(), std::make_pair(9, std::string(expected)));
    }
    EXPECT_EQ(windows.retitles.size(), 3u);
}

} // namespace
