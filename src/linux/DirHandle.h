#pragma once

#include "linux/UnixPaths.h"

#include <dirent.h>
#include <memory>
#include <string>

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// A folder opened for reading its entries, closed when it goes out of scope.
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// opendir() of folder, "" being the current folder; empty with errno set when it cannot be opened.
inline DirHandle openDir(const std::string& folder) {
    return DirHandle(::opendir(openable(folder).c_str()));
}
