#pragma once

#include "platform/UrlOpener.h"

#include <QStringList>

class FakeUrlOpener : public UrlOpener {
public:
    int openUrl(const QString& url) override {
        opened << url;
        return result;
    }
    QStringList opened;
    int result = 0;
};
