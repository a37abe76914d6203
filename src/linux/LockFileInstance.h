#pragma once

#include "linux/UniqueFd.h"
#include "platform/SingleInstance.h"

#include <string>

// Holds an advisory lock on a file for the life of the process. The kernel drops the lock when the
// process ends, even by a crash, so a dead copy never blocks the next start.
class LockFileInstance : public SingleInstance {
public:
    explicit LockFileInstance(std::string lockPath);
    LockFileInstance(const LockFileInstance&) = delete;
    LockFileInstance& operator=(const LockFileInstance&) = delete;

    bool anotherCopyRunning() override;

    // $XDG_RUNTIME_DIR/oxbrindle.lock, or a private folder under /tmp where there is no runtime dir
    // or where others can write to it.
    static std::string defaultLockPath();

private:
    std::string m_path;
    UniqueFd m_lock; // open while this process holds the claim
};
