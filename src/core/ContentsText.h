#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// Which way a size is rounded to the digits shown.
enum class Rounding { Nearest, Up, Down };

// Sizes as file managers on Linux show them: powers of 1024 named KB, MB, GB, with one decimal
// below ten ("3.4 MB", "34 MB", "512 bytes"). What a space check needs is said rounded up and what a
// disk has free rounded down, so that neither is told as more favourable than it is.
QString sizeText(std::uint64_t bytes, Rounding rounding = Rounding::Nearest);

// "12 files, 34 MB"
QString contentsText(std::size_t files, std::uint64_t bytes);
