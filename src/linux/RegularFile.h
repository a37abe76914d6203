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

// Opens path for reading without ever waiting on it: anything may stand where a file is expected, and
// a named pipe there would hold open() for good, with the whole program waiting on it; a terminal
// does not become the program's own. Follows links. -1 (errno set) when it cannot be opened.
UniqueFd openWithoutWaiting(const std::string& path);

// The same for a regular file only, whose reads then cannot block either. Throws
// NotARegularFileError for anything but a regular file ("'<path>' is a named pipe, not a file"),
// FileSystemError when it cannot be opened ("Cannot read '<path>': <reason>").
UniqueFd openRegularFileForReading(const std::string& path);

// The same for a file whose absence or unreadability someone else reports (Wine, for a program it
// is to run): nothing then. Still throws NotARegularFileError, which no one else reports.
std::optional<UniqueFd> openRegularFileIfThere(const std::string& path);

// Whether path (links followed) is a regular file that this process may run.
bool isExecutableFile(const std::string& path);
