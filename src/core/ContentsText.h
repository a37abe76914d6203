#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// Sizes as file managers on Linux show them: powers of 1024 named KB, MB, GB, with one decimal
// below ten ("3.4 MB", "34 MB", "512 bytes").
QString sizeText(std::uint64_t bytes);

// "12 files, 34 MB"
QString contentsText(std::size_t files, std::uint64_t bytes);
