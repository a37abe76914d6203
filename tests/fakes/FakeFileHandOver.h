#pragma once

#include "platform/FileHandOver.h"

#include <QStringList>

// Records what a second copy hands over, and holds what a running copy would be called with.
class FakeFileHandOver : public FileHandOver {
public:
    std::optional<QString> handOver(const QStringList& paths) override {
        handedOver << paths;
        if (reachable)
            return std::nullopt;
        return QStringLiteral("Cannot hand the files to the running Oxbrindle: it does not answer");
    }
    bool receive(Received onReceived, Activated onActivated) override {
        received = std::move(onReceived);
        activated = std::move(onActivated);
        return reachable;
    }

    // Whether a running copy answers, and whether this one can be reached.
    bool reachable = true;
    QStringList handedOver;
    Received received;
    Activated activated;
};
