#pragma once

#include <cstddef>
#include <random>
#include <string>

// Appends count letters and digits, drawn anew for every call, to name: the ending of a temporary
// name that no other copy of the program picks at the same moment.
inline void appendRandomEnding(std::string& name, int count) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    for (int i = 0; i < count; ++i)
        name += Letters[pick(random)];
}
