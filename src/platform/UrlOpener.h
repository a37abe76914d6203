#pragma once

#include <QString>
#include <functional>

// Hands a URL to the desktop, which opens it with the player's chosen program (a web browser, a file
// manager).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Not waited for. failed runs on the calling thread when the desktop's opener cannot be started
    // (at once) or ends saying it could not open the URL (later, such as when no program takes it);
    // never once the URL is open. An empty failed is for a caller with nothing to say.
    virtual void open(const QString& url, std::function<void()> failed) = 0;
};
