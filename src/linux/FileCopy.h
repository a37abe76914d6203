#pragma once

#include <string>

// Puts a full copy of source at destination, or leaves destination as it was. A file to be replaced
// (replacing) is copied to a hidden file beside it first, which is renamed over it only when
// complete. Throws FileSystemError.
void copyIntoPlace(const std::string& source, const std::string& destination, bool replacing);
