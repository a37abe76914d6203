#pragma once

#include "platform/HttpClient.h"

#include <chrono>

// HTTP and HTTPS through libcurl, with the certificate checks on. Every request is bounded: the F2
// hotkey's request blocks the GUI thread, and the program's end waits for an update check under way,
// so a slow or endless server must not hold them.
class CurlHttpClient : public HttpClient {
public:
    struct Limits {
        std::chrono::milliseconds connect{3000};
        std::chrono::milliseconds total{5000};
        std::size_t maxBody = 16 * 1024;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Limits limits);

    // A reply that did not complete within the limits is no reply, as when nothing answered.
    std::optional<QByteArray> get(const std::string& url) override;

private:
    Limits m_limits;
};
