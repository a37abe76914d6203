#pragma once

#include "platform/HttpClient.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

// Serves canned bodies by URL; a URL without one cannot be opened. Every open is remembered.
class FakeHttpClient : public HttpClient {
public:
    std::unique_ptr<HttpBody> open(const std::string& url) override {
        opened.push_back(url);
        const auto found = bodies.find(url);
        if (found == bodies.end())
            return nullptr;
        return std::make_unique<Body>(found->second, readSize);
    }

    std::map<std::string, std::string> bodies;
    std::vector<std::string> opened;
    // The most one read delivers, to stand for a network that hands over less than was asked for.
    std::size_t readSize = 1 << 20;

private:
    class Body : public HttpBody {
    public:
        Body(std::string bytes, std::size_t readSize) : m_bytes(std::move(bytes)), m_readSize(readSize) {}
        std::size_t read(char* buffer, std::size_t size) override {
            const std::size_t count = std::min({size, m_readSize, m_bytes.size() - m_at});
            std::memcpy(buffer, m_bytes.data() + m_at, count);
            m_at += count;
            return count;
        }

    private:
        std::string m_bytes;
        std::size_t m_readSize;
        std::size_t m_at = 0;
    };
};
