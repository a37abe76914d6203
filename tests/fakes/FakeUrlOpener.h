#pragma once

#include "platform/UrlOpener.h"

#include <QStringList>

class FakeUrlOpener : public UrlOpener {
public:
    void open(const QString& url, std::function<void()> failed) override {
        opened << url;
        if (!opens && failed)
            failed();
    }
    QStringList opened;
    // Whether the desktop's opener opens what it is given.
    bool opens = true;
};
