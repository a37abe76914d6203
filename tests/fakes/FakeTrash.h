#pragma once

#include "platform/Trash.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// A trash that takes what it is given away from its place, as the desktop's does: from the real disk,
// or through takeAway from a fake one. It may be asked from an install's worker thread.
class FakeTrash : public Trash {
public:
    using Trash::moveToTrash;
    bool moveToTrash(const std::string& path, std::string& why) override {
        const std::lock_guard lock(m_mutex);
        asked.push_back(path);
        why = refusal;
        if (refuses)
            return false;
        if (takeAway) {
            takeAway(path);
        } else {
            std::error_code failure;
            if (std::filesystem::remove_all(path, failure) == 0 || failure)
                return false;
        }
        trashed.push_back(path);
        return true;
    }

    // Every path asked for, and those taken.
    std::vector<std::string> asked;
    std::vector<std::string> trashed;
    // Whether the desktop's trash refuses everything, and the reason it gives.
    bool refuses = false;
    std::string refusal;
    // Takes a path away from a fake disk; unset, the path goes from the real one.
    std::function<void(const std::string&)> takeAway;

private:
    std::mutex m_mutex;
};
