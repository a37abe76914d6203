#pragma once

#include <QObject>
#include <functional>
#include <thread>

class UncaughtFailures;

// Runs one blocking call on a thread of its own and hands its answer to then on the thread that made
// this object, through that thread's event loop; the object goes once then has run. Going away
// before that waits for the call to return and drops its answer, so what the call uses must outlive
// this object, and ending the program waits at most for the call's own time limit.
class WorkerCall : public QObject {
public:
    // A failure of call or then goes to failures on this object's thread.
    WorkerCall(std::function<bool()> call, std::function<void(bool)> then, UncaughtFailures& failures,
               QObject* parent);
    ~WorkerCall() override;

private:
    void work(const std::function<bool()>& call, std::function<void(bool)> then);

    UncaughtFailures& m_failures;
    std::thread m_thread;
};
