#pragma once

#include <QString>

// Hands a URL to the desktop, which opens it with the player's chosen program (a web browser).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // 0 when the desktop's opener was started, -1 when it could not be; what the opener then does is
    // not waited for.
    virtual int openUrl(const QString& url) = 0;
};
