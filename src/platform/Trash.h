#pragma once

#include <string>

// The desktop's trash, where a player can get back what they threw away.
class Trash {
public:
    virtual ~Trash() = default;

    // Moves the file or folder at path to the trash; false when it could not be moved there, in
    // which case nothing changed.
    virtual bool moveToTrash(const std::string& path) = 0;
};
