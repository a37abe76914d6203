#pragma once

#include <string>

// The desktop's trash, where a player can get back what they threw away.
class Trash {
public:
    virtual ~Trash() = default;

    // Moves the file or folder at path to the trash; false when it could not be moved there, in
    // which case nothing changed.
    bool moveToTrash(const std::string& path) {
        std::string why;
        return moveToTrash(path, why);
    }
    // The same, saying why not into why ("permission denied"), or leaving it empty where the
    // system did not say.
    virtual bool moveToTrash(const std::string& path, std::string& why) = 0;
};
