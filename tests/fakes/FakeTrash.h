#pragma once

#include "platform/Trash.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

// A trash that deletes: what a test trashes must leave its place as it would with the desktop's.
class FakeTrash : public Trash {
public:
    bool moveToTrash(const std::string& path) override {
        const std::lock_guard lock(m_mutex);
        asked.push_back(path);
        if (!moves)
            return false;
        std::error_code failure;
        return std::filesystem::remove_all(path, failure) > 0 && !failure;
    }

    std::vector<std::string> asked;
    // Whether the desktop's trash takes what it is given.
    bool moves = true;

private:
    std::mutex m_mutex;
};
