#include "linux/UserFolders.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace {

// Sets or unsets one environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        if (const char* before = std::getenv(name))
            m_before = before;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (m_before)
            ::setenv(m_name, m_before->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_before;
};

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
