#include "ui/WorkerCall.h"

#include "core/Guarded.h"

#include <exception>
#include <utility>

WorkerCall::WorkerCall(std::function<bool()> call, std::function<void(bool)> then, UncaughtFailures& failures,
                       QObject* parent)
    : QObject(parent), m_failures(failures) {
    m_thread = std::thread(
        [this, call = std::move(call), then = std::move(then)]() mutable { work(call, std::move(then)); });
}

WorkerCall::~WorkerCall() {
    // Joined, never detached: the call's HTTP library and what it reads go when the program ends, and
    // a thread still inside them then would crash it. What the call posted is dropped with this object.
    m_thread.join();
}

void WorkerCall::work(const std::function<bool()>& call, std::function<void(bool)> then) {
    bool answer = false;
    std::exception_ptr failure;
    try {
        answer = call();
    } catch (...) {
        failure = std::current_exception();
    }
    // Runs on this object's thread; only the event loop there could run it, so never after the
    // object's destructor has returned.
    QMetaObject::invokeMethod(
        this,
        [this, answer, failure, then = std::move(then)] {
            guarded(m_failures, [&] {
                if (failure)
                    std::rethrow_exception(failure);
                then(answer);
            })();
            deleteLater();
        },
        Qt::QueuedConnection);
}
