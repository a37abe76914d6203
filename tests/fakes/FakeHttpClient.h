#pragma once

#include "fakes/Gate.h"
#include "platform/HttpClient.h"

#include <map>
#include <mutex>
#include <vector>

// Serves canned bodies by URL; a URL without one gives no reply. Every request is remembered. Safe to
// ask from another thread; read requested there only once that thread's request has returned.
class FakeHttpClient : public HttpClient {
public:
    std::optional<QByteArray> get(const std::string& url) override {
        {
            const std::lock_guard lock(m_mutex);
            requested.push_back(url);
        }
        m_gate.passThrough();
        const auto found = bodies.find(url);
        if (found == bodies.end())
            return std::nullopt;
        return QByteArray::fromStdString(found->second);
    }

    // A service that has not answered yet: requests wait until release().
    void hold() { m_gate.hold(); }
    void release() { m_gate.release(); }
    std::size_t requestCount() {
        const std::lock_guard lock(m_mutex);
        return requested.size();
    }

    std::map<std::string, std::string> bodies;
    std::vector<std::string> requested;

private:
    std::mutex m_mutex;
    Gate m_gate;
};
