#include "linux/UserFolders.h"

#include "support/ScopedVariable.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {

TEST(UserFoldersTest, TheConfigFolderFollowsTheEnvironmentAndWithoutHomeTheAccountsOwnHome) {
    const std::string account = ::getpwuid(::getuid())->pw_dir;
    ASSERT_NE(account, "/") << "this check needs an account whose home is not the root folder";
    const struct {
        const char* home;
        const char* config;
        std::string expectedHome;
        std::string expectedConfig;
    } cases[] = {
        {"/home/player", nullptr, "/home/player", "/home/player/.config"},
        {"/home/player", "/elsewhere/conf", "/home/player", "/elsewhere/conf"},
        {"/home/player", "relative/conf", "/home/player", "/home/player/.config"},
        {nullptr, nullptr, account, account + "/.config"},
        {"", "", account, account + "/.config"},
    };
    for (const auto& c : cases) {
        ScopedVariable home("HOME", c.home);
        ScopedVariable config("XDG_CONFIG_HOME", c.config);
        const std::string what = std::string("HOME=") + (c.home ? c.home : "(unset)") +
                                 " XDG_CONFIG_HOME=" + (c.config ? c.config : "(unset)");
        EXPECT_EQ(UserFolders::home(), c.expectedHome) << what;
        EXPECT_EQ(UserFolders::config(), c.expectedConfig) << what;
    }
}

} // namespace
