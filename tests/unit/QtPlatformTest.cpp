#include "core/QtPlatform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(QtPlatformTest, AsksForXUnlessThePlayerNamedAPlatform) {
    const struct {
        std::vector<const char*> arguments;
        const char* variable;
        std::string toAsk;
        bool usesX;
    } cases[] = {
        {{}, nullptr, "xcb", true},
        {{}, "", "xcb", true},
        {{}, "wayland", "", false},
        {{}, "xcb", "", true},
        {{}, "wayland;xcb", "", false},
        {{"-platform", "offscreen"}, "xcb", "", false},
        {{"--platform", "xcb"}, "wayland", "", true},
        {{"--platform", "wayland"}, nullptr, "", false},
        // Qt reads no value after a last -platform, nor other arguments as platforms.
        {{"-platform"}, nullptr, "xcb", true},
        {{"--diagnose", "wayland"}, "", "xcb", true},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"oxbrindle"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const QtPlatform chosen = QtPlatform::choose(static_cast<int>(argv.size()), argv.data(), c.variable);
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        EXPECT_EQ(chosen.toAsk, c.toAsk);
        EXPECT_EQ(chosen.usesX, c.usesX);
    }
}

} // namespace
