#pragma once

#include <QString>

// Hands a URL to the desktop, which opens it with the player's chosen program (a web browser).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Whether the desktop's opener was started; what it then does is not waited for.
    virtual bool open(const QString& url) = 0;
};
