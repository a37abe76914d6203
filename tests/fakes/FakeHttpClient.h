#pragma once

#include "platform/HttpClient.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

// Serves canned bodies by URL; a URL without one gives no reply. Every request is remembered. Safe to
// ask from another thread; read requested there only once that thread's request has returned.
class FakeHttpClient : public HttpClient {
public:
    std::optional<QByteArray> get(const std::string& url) override {
        std::unique_lock lock(m_mutex);
        requested.push_back(url);
        // Bounded, so code that waits for the reply on the thread that would release it fails a test
        // instead of hanging it.
        m_released.wait_for(lock, std::chrono::seconds(10), [this] { return !m_held; });
        const auto found = bodies.find(url);
        if (found == bodies.end())
            return std::nullopt;
        return QByteArray::fromStdString(found->second);
    }

    // A service that has not answered yet: requests wait until release().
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
    std::size_t requestCount() {
        const std::lock_guard lock(m_mutex);
        return requested.size();
    }

    std::map<std::string, std::string> bodies;
    std::vector<std::string> requested;

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
};
