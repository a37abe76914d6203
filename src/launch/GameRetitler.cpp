#include "launch/GameRetitler.h"

#include "core/running/GameWindows.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

constexpr char GameTitle[] = "Jedi Knight";

std::int16_t checked16(double value) {
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw std::overflow_error("Overflow");
    return static_cast<std::int16_t>(value);
}

// Never seeded from anything that changes, so every run draws the same sequence. The top 24 bits
// fill a float's mantissa exactly, which keeps every value below 1.
GameRetitler::Generator fixedStartGenerator() {
    return [engine = std::mt19937(5489u)]() mutable { return static_cast<float>(engine() >> 8) * 0x1p-24f; };
}

} // namespace

GameRetitler::GameRetitler(GameWindows& windows) : GameRetitler(windows, fixedStartGenerator()) {}

GameRetitler::GameRetitler(GameWindows& windows, Generator generator)
    : m_windows(windows), m_generator(std::move(generator)) {}

bool GameRetitler::retitleGameWindow() {
    const std::optional<GameWindow> window = m_windows.findByTitle(GameTitle);
    if (!window)
        return false;
    const std::int16_t number = randomInRange(0, 10000);
    m_windows.retitle(*window, std::string(GameTitle) + " - " + std::to_string(number));
    return true;
}

std::int16_t GameRetitler::randomInRange(std::int16_t low, std::int16_t high) {
    const std::int16_t difference = checked16(static_cast<double>(high) - low);
    const std::int16_t span = checked16(static_cast<double>(difference) + 1);
    const float r = m_generator();
    // The product and the sum stay at double precision: rounded to float, a value just below the
    // next integer could round up onto it and land above high.
    const double scaled = static_cast<double>(static_cast<float>(span)) * static_cast<double>(r) +
                          static_cast<double>(static_cast<float>(low));
    return checked16(std::floor(scaled));
}

void GameRetitler::useLaunch(const LaunchPlan& plan) {
    m_windows.useLaunch(plan);
}
