#pragma once

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <string>
#include <unistd.h>

// Runs attempt on a thread of its own and returns what it returned, or "blocked" when it still waits
// after a generous while. A writer then opens pipe, which releases a reader waiting in open() on it,
// so that the test ends either way instead of hanging with the program.
inline std::string outcomeUnlessBlockedOn(const std::string& pipe,
                                          const std::function<std::string()>& attempt) {
    auto running = std::async(std::launch::async, attempt);
    if (running.wait_for(std::chrono::seconds(10)) == std::future_status::ready)
        return running.get();
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
        ::close(writer);
    running.wait();
    return "blocked";
}
