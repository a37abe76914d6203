#pragma once

#include <string>

// Wine's name for an absolute Unix path, spelt out by hand so that tests do not check the program's
// own conversion against itself.
inline std::string zDrivePathOf(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}
