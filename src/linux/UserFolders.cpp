#include "linux/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace UserFolders {

std::string home() {
    const char* variable = std::getenv("HOME");
    if (variable && *variable)
        return variable;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (found && found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return "/";
}

namespace {

// The XDG rules' folder in variable, or fallback under home() where it is unset or no absolute path:
// a relative path is no place at all to them, as it would depend on where the program starts.
std::string xdgFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value && *value == '/')
        return value;
    std::string folder = home();
    if (!folder.ends_with('/'))
        folder += '/';
    return folder + fallback;
}

} // namespace

std::string config() {
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

std::string state() {
    return xdgFolder("XDG_STATE_HOME", ".local/state");
}

} // namespace UserFolders
