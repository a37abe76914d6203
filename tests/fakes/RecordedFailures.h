#pragma once

#include "core/Guarded.h"

#include <string>
#include <vector>

// Keeps what reached the program's last resort, where the real one shows it and ends the program.
class RecordedFailures : public UncaughtFailures {
public:
    void report(const std::exception& failure) override { reported.emplace_back(failure.what()); }
    std::vector<std::string> reported;
};
