#include "launch/GameRetitler.h"

#include "fakes/FakeGameWindows.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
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

TEST(RandomInRangeTest, TakesTheFloorOfSpanTimesRPlusLow) {
    struct Case {
        std::int16_t low, high;
        float r;
        std::int16_t expected;
    };
    const Case cases[] = {
        {0, 10000, 0.0f, 0},
        {0, 10000, BelowOne, 10000},
        // 10000 needs r of at least 10000/10001; just under it gives 9999.
        {0, 10000, std::nextafter(10000.0f / 10001.0f, 0.0f), 9999},
        {0, 2, 0.25f, 0},     // 0.75: the floor, not the nearest
        {-10, 10, 0.25f, -5}, // -4.75: the floor, not towards zero
        {-10, 10, 0.0f, -10},
        {7, 7, BelowOne, 7},
        // 32001.99999988 rounds to 32002 in single precision, above high.
        {32000, 32001, BelowOne, 32001},
        {-32768, -2, BelowOne, -2},
        {0, 32766, BelowOne, 32766},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.low << ".." << c.high << " r=" << c.r);
        FakeGameWindows windows;
        Script script{{c.r}};
        GameRetitler instances(windows, script.generator());
        EXPECT_EQ(instances.randomInRange(c.low, c.high), c.expected);
    }
}

TEST(RandomInRangeTest, ASpanOutsideSixteenBitsOverflowsBeforeDrawing) {
    const std::pair<std::int16_t, std::int16_t> ranges[] = {
        {-32768, 32767},                               // the subtraction overflows
        {0, 32767},                                    // the subtraction fits, adding one does not
        {-1, 32767},     {-32768, 0}, {32767, -32768}, // far below
    };
    for (const auto& [low, high] : ranges) {
        SCOPED_TRACE(::testing::Message() << low << ".." << high);
        FakeGameWindows windows;
        Script script{{0.5f}};
        GameRetitler instances(windows, script.generator());
        EXPECT_THROW(instances.randomInRange(low, high), std::overflow_error);
        EXPECT_EQ(script.drawn, 0u);
    }
}

TEST(RandomInRangeTest, EveryRunDrawsTheSameSequenceWithinTheRange) {
    FakeGameWindows windows;
    GameRetitler first(windows);
    GameRetitler second(windows);
    std::vector<std::int16_t> firstDraws;
    std::vector<std::int16_t> secondDraws;
    for (int i = 0; i < 5; ++i) {
        firstDraws.push_back(first.randomInRange(0, 10000));
        secondDraws.push_back(second.randomInRange(0, 10000));
    }
    EXPECT_EQ(firstDraws, secondDraws);
    EXPECT_NE(firstDraws.front(), firstDraws.back());

    // A failed draw takes nothing from the sequence.
    GameRetitler third(windows);
    EXPECT_THROW(third.randomInRange(0, 32767), std::overflow_error);
    EXPECT_EQ(third.randomInRange(0, 10000), firstDraws.front());

    int lowest = 10000;
    int highest = 0;
    for (int i = 0; i < 50000; ++i) {
        const int value = first.randomInRange(0, 10000);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_GE(lowest, 0);
    EXPECT_LT(lowest, 10);
    EXPECT_LE(highest, 10000);
    EXPECT_GT(highest, 9990);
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
