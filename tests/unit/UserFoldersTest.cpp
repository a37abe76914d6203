#include "linux/UserFolders.h"

#include "support/ScopedVariable.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// The settings and the log both live under the same home, also when HOME is unset (a bare sudo, a
// service, a cron job): Qt's own fallback there would be the root folder.
TEST(UserFoldersTest, TheConfigAndStateFoldersFollowTheEnvironmentAndWithoutHomeTheAccountsOwnHome) {
    const std::string account = ::getpwuid(::getuid())->pw_dir;
    ASSERT_NE(account, "/") << "this check needs an account whose home is not the root folder";
    const struct {
        const char* home;
        const char* xdg;
        std::string expectedHome;
        std::string expectedConfig;
        std::string expectedState;
    } cases[] = {
        {"/home/player", nullptr, "/home/player", "/home/player/.config", "/home/player/.local/state"},
        {"/home/player", "/elsewhere", "/home/player", "/elsewhere", "/elsewhere"},
        {"/home/player", "relative", "/home/player", "/home/player/.config", "/home/player/.local/state"},
        {nullptr, nullptr, account, account + "/.config", account + "/.local/state"},
        {"", "", account, account + "/.config", account + "/.local/state"},
    };
    for (const auto& c : cases) {
        ScopedVariable home("HOME", c.home);
        ScopedVariable config("XDG_CONFIG_HOME", c.xdg);
        ScopedVariable state("XDG_STATE_HOME", c.xdg);
        const std::string what = std::string("HOME=") + (c.home ? c.home : "(unset)") +
                                 " XDG_*_HOME=" + (c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(UserFolders::home(), c.expectedHome) << what;
        EXPECT_EQ(UserFolders::config(), c.expectedConfig) << what;
        EXPECT_EQ(UserFolders::state(), c.expectedState) << what;
    }
}

} // namespace
