#pragma once

#include "platform/HttpClient.h"

#include <map>
#include <vector>

// Serves canned bodies by URL; a URL without one gives no reply. Every request is remembered.
class FakeHttpClient : public HttpClient {
public:
    std::optional<QByteArray> get(const std::string& url) override {
        requested.push_back(url);
        const auto found = bodies.find(url);
        if (found == bodies.end())
            return std::nullopt;
        return QByteArray::fromStdString(found->second);
    }

    std::map<std::string, std::string> bodies;
    std::vector<std::string> requested;
};
