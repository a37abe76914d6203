#pragma once

#include <cerrno>
#include <cstddef>
#include <unistd.h>

// read() and write() carried on through signals (EINTR) and short counts, which both may return at
// any time on pipes and on some file systems.

// Reads until size bytes are in buffer or the file ends: the count read, or -1 with errno set.
inline ssize_t readFully(int fd, void* buffer, std::size_t size) {
    auto* next = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, next + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

// Writes all of data, however many calls it takes. False with errno set when a write fails.
inline bool writeAll(int fd, const void* data, std::size_t size) {
    const auto* next = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t wrote = ::write(fd, next, size);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return false;
        next += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}
