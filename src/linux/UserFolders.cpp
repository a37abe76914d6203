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

std::string config() {
    // A relative path is no place at all to the XDG rules: it would depend on where the program starts.
    const char* variable = std::getenv("XDG_CONFIG_HOME");
    if (variable && *variable == '/')
        return variable;
    std::string folder = home();
    if (!folder.ends_with('/'))
        folder += '/';
    return folder + ".config";
}

} // namespace UserFolders
