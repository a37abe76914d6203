#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// Holds callers on other threads until released, as a slow service or disk would. The wait is
// bounded, so code that waits on the thread that would release the gate fails a test instead of
// hanging it.
class Gate {
public:
    void hold() {
        const std::lock_guard lock(m_mutex);
        m_held = true;
    }
    void release() {
        {
            const std::lock_guard lock(m_mutex);
            m_held = false;
        }
        m_released.notify_all();
    }
    void passThrough() {
        std::unique_lock lock(m_mutex);
        m_released.wait_for(lock, std::chrono::seconds(10), [this] { return !m_held; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
};
