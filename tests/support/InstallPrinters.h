#pragma once

#include "core/installs/Install.h"

#include <array>
#include <ostream>

// Readable installs in test failure messages.
inline void PrintTo(Store store, std::ostream* out) {
    constexpr std::array names{"Steam", "Heroic", "Lutris", "PickedByHand"};
    *out << names.at(static_cast<std::size_t>(store));
}

inline void PrintTo(const Runner& runner, std::ostream* out) {
    *out << "{wine " << runner.wine << ", wineserver " << runner.wineserver << ", prefix " << runner.prefix;
    for (const auto& [name, value] : runner.environment)
        *out << ", " << name << "=" << value;
    const LaunchOptions& options = runner.launchOptions;
    for (const auto& [name, value] : options.environment)
        *out << ", launch " << name << "=" << value;
    for (const std::string& word : options.wrapper)
        *out << ", wrapper \"" << word << '"';
    for (const std::string& word : options.gameArguments)
        *out << ", argument \"" << word << '"';
    *out << "}";
}

inline void PrintTo(const Install& install, std::ostream* out) {
    *out << "\n  {";
    PrintTo(install.store, out);
    *out << " " << install.program << " in " << install.folder << " run by ";
    PrintTo(install.runner, out);
    *out << "}";
}
