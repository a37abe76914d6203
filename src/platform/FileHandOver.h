#pragma once

#include <QStringList>
#include <functional>
#include <optional>

// Passes the files a second copy was started with to the copy that runs already, which installs
// them; the second copy then ends. Paths are absolute and local.
class FileHandOver {
public:
    using Received = std::function<void(const QStringList& paths)>;
    using Activated = std::function<void()>;

    virtual ~FileHandOver() = default;

    // In the second copy: nothing once the running copy has the files; else why it could not be
    // reached, a sentence for the player, which is logged too.
    virtual std::optional<QString> handOver(const QStringList& paths) = 0;

    // In the running copy: from now on, paths handed over reach received (only absolute paths of
    // things that exist; never an empty list), and a plain request to come to the front reaches
    // activated. Both run on the GUI thread. False when no copy can reach this one.
    virtual bool receive(Received received, Activated activated) = 0;
};
