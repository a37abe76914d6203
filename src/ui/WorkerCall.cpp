#include "ui/WorkerCall.h"

#include "core/Guarded.h"

#include <exception>
#include <utility>

WorkerCall::WorkerCall(std::function<Then()> call, UncaughtFailures& failures, QObject* parent)
    : QObject(parent), m_failures(failures) {
    m_thread = std::thread([this, call = std::move(call)] { work(call); });
}

WorkerCall::~WorkerCall() {
    // Joined, never detached: the call's libraries and what it reads go when the program ends, and a
    // thread still inside them then would crash it. What the call posted is dropped with this object.
    m_thread.join();
}

void WorkerCall::work(const std::function<Then()>& call) {
    Then then;
    std::exception_ptr failure;
    try {
        then = call();
    } catch (...) {
        failure = std::current_exception();
    }
    // Runs on this object's thread; only the event loop there could run it, so never after the
    // object's destructor has returned.
    QMetaObject::invokeMethod(
        this,
        [this, failure, then = std::move(then)] {
            guarded(m_failures, [&] {
                if (failure)
                    std::rethrow_exception(failure);
                if (then)
                    then();
            })();
            deleteLater();
        },
        Qt::QueuedConnection);
}
