#pragma once

#include "platform/Trash.h"

#include <functional>
#include <string>
#include <vector>

// A trash that records what it was given, or refuses everything.
class FakeTrash : public Trash {
public:
    bool moveToTrash(const std::string& path) override {
        if (refuses)
            return false;
        if (takeAway)
            takeAway(path);
        trashed.push_back(path);
        return true;
    }

    bool refuses = false;
    // Called with each path taken, to make it go from a fake disk.
    std::function<void(const std::string&)> takeAway;
    std::vector<std::string> trashed;
};
