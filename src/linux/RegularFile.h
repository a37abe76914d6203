#pragma once

#include "linux/UniqueFd.h"
#include "platform/FileSystem.h"

#include <optional>
#include <string>

// Something other than a regular file where one is to be read: a named pipe, a device, a socket or a
// folder.
class NotARegularFileError : public FileSystemError {
public:
    using FileSystemError::FileSystemError;
};

// Opens path for reading without ever waiting on it. Anything in the game folder may stand where a
// file is expected, and a named pipe there would hold open() or the first read() for good, with the
// whole program waiting on it. Follows links. Throws NotARegularFileError for anything but a
// regular file ("'<path>' is a named pipe, not a file"), FileSystemError when it cannot be opened
// ("Cannot read '<path>': <reason>").
UniqueFd openRegularFileForReading(const std::string& path);

// The same for a file whose absence or unreadability someone else reports (Wine, for a program it
// is to run): nothing then. Still throws NotARegularFileError, which no one else reports.
std::optional<UniqueFd> openRegularFileIfThere(const std::string& path);
