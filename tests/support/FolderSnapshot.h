#pragma once

#include <filesystem>
#include <map>
#include <string>

// Every entry below root, hidden ones too, with what it is and holds, keyed by its path from root;
// leaveOut and what is below it are not looked at. Two equal snapshots mean nothing was written,
// deleted or left behind there.
std::map<std::string, std::string> snapshot(const std::filesystem::path& root,
                                            const std::filesystem::path& leaveOut = {});
