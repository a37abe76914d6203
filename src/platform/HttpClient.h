#pragma once

#include <QByteArray>
#include <optional>
#include <string>

// Fetches URLs whole. Any complete reply counts, an HTTP error page included.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    // The body of the reply, or nothing when there is no whole reply: no network, a name that does
    // not resolve, a refused connection, or a reply that did not complete within the time and size
    // limits. A reply cut off short counts as none: an address one digit short is still an address,
    // and the wrong one.
    virtual std::optional<QByteArray> get(const std::string& url) = 0;
};
