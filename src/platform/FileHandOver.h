#pragma once

#include <QStringList>
#include <functional>

// Passes the files a second copy was started with to the copy that runs already, which installs
// them; the second copy then ends. Paths are absolute and local.
class FileHandOver {
public:
    using Received = std::function<void(const QStringList& paths)>;
    using Activated = std::function<void()>;

    virtual ~FileHandOver() = default;

    // In the second copy: false when the running copy could not be reached, and the reason logged.
    virtual bool handOver(const QStringList& paths) = 0;

    // In the running copy: from now on, paths handed over reach received (only absolute paths of
    // things that exist; never an empty list), and a plain request to come to the front reaches
    // activated. Both run on the GUI thread. False when no copy can reach this one.
    virtual bool receive(Received received, Activated activated) = 0;
};
