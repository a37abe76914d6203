#pragma once

#include "platform/FileSystem.h"

#include <cstring>
#include <string>

// Every failure in the game folder reads "<what> '<path>': <reason>", ready for a message box.
[[noreturn]] inline void fail(const std::string& what, const std::string& path, int error) {
    throw FileSystemError(what + " '" + path + "': " + std::strerror(error));
}
