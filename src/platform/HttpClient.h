#pragma once

#include <cstddef>
#include <memory>
#include <string>

// The body of one reply, read piece by piece; dropping it closes the request.
class HttpBody {
public:
    virtual ~HttpBody() = default;
    // Places up to size bytes at the start of buffer and returns how many. 0 means the body has
    // ended, or could not be read further.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

// Opens URLs for reading. Any reply counts as opened, an HTTP error page included.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Null when the URL cannot be opened: no network, a name that does not resolve, a refused
    // connection, or no whole reply within the time limits (one cut off short counts as none).
    virtual std::unique_ptr<HttpBody> open(const std::string& url) = 0;
};
