#pragma once

#include "platform/UrlOpener.h"

// Opens URLs through the freedesktop opener, which starts the player's default browser. The URL is
// passed as one argument, never through a shell.
class XdgUrlOpener : public UrlOpener {
public:
    explicit XdgUrlOpener(QString opener = QStringLiteral("xdg-open"));
    void open(const QString& url, std::function<void()> failed) override;

private:
    QString m_opener;
};
