#pragma once

#include "platform/UrlOpener.h"

#include <QStringList>

class FakeUrlOpener : public UrlOpener {
public:
    bool open(const QString& url) override {
        opened << url;
        return opens;
    }
    QStringList opened;
    // Whether the desktop's opener starts.
    bool opens = true;
};
