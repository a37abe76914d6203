#pragma once

#include <QObject>
#include <functional>
#include <thread>

class UncaughtFailures;

// Runs one blocking call on a thread of its own, and what it returns (the rest of the work, holding
// the call's answer) on the thread that made this object, through that thread's event loop; the
// object goes once that has run. Going away before that waits for the call to return and drops the
// rest, so what the call uses must outlive this object, and ending the program waits at most for the
// call's own time limit.
class WorkerCall : public QObject {
public:
    using Then = std::function<void()>;

    // A failure of call or of what it returns goes to failures on this object's thread.
    WorkerCall(std::function<Then()> call, UncaughtFailures& failures, QObject* parent);
    ~WorkerCall() override;

private:
    void work(const std::function<Then()>& call);

    UncaughtFailures& m_failures;
    std::thread m_thread;
};
