#pragma once

#include <concepts>
#include <exception>
#include <utility>

// Where a failure that no handler caught ends up: it is shown, then the program ends.
class UncaughtFailures {
public:
    virtual ~UncaughtFailures() = default;
    virtual void report(const std::exception& failure) = 0;
};

// Wraps an event handler so that a failure never unwinds through the toolkit's event dispatch.
template <class Handler> auto guarded(UncaughtFailures& failures, Handler handler) {
    return [&failures, handler = std::move(handler) ]<class... Args>(
        Args && ... args) requires std::invocable<const Handler&, Args...> {
        try {
            handler(std::forward<Args>(args)...);
        } catch (const std::exception& failure) {
            failures.report(failure);
        }
    };
}
