#pragma once

#include <string>

// The per-user folders the program keeps its files in, as a session of this user sees them.
namespace UserFolders {

// $HOME, or, where it is unset or empty, the account's home from the password database, as shells
// do; "/" only when neither names one.
std::string home();

// $XDG_CONFIG_HOME when it is an absolute path, else .config in home().
std::string config();

// $XDG_STATE_HOME when it is an absolute path, else .local/state in home().
std::string state();

} // namespace UserFolders
