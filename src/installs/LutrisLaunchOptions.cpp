#include "installs/LutrisLaunchOptions.h"

#include "core/installs/ShellWords.h"
#include "installs/SmallFile.h"

#include <algorithm>
#include <optional>
#include <string>
#include <yaml-cpp/yaml.h>

namespace fs = std::filesystem;

namespace {

using Variables = std::vector<std::pair<std::string, std::string>>;

// A missing key gives a node that throws on any further step, so each step is checked first: a
// map of that name in map, or an empty node.
YAML::Node mapIn(const YAML::Node& map, const char* name) {
    if (!map.IsMap())
        return {};
    const YAML::Node node = map[name];
    return node && node.IsMap() ? node : YAML::Node();
}

std::optional<std::string> scalarIn(const YAML::Node& map, const char* key) {
    if (!map.IsMap())
        return std::nullopt;
    const YAML::Node value = map[key];
    return value && value.IsScalar() ? std::optional(value.Scalar()) : std::nullopt;
}

// The pairs of a map whose keys and values are texts; anything else in it is skipped.
Variables textPairs(const YAML::Node& map) {
    Variables pairs;
    if (!map.IsMap())
        return pairs;
    for (const auto& entry : map) {
        if (entry.first.IsScalar() && (entry.second.IsScalar() || entry.second.IsNull()))
            pairs.emplace_back(entry.first.Scalar(),
                               entry.second.IsNull() ? std::string() : entry.second.Scalar());
    }
    return pairs;
}

// Lutris writes switches as YAML booleans; a setting left out takes Lutris' default.
bool switchIn(const YAML::Node& map, const char* key, bool fallback) {
    const std::optional<std::string> value = scalarIn(map, key);
    if (!value)
        return fallback;
    std::string lower = *value;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "true" || lower == "yes" || lower == "on" || lower == "1")
        return true;
    if (lower == "false" || lower == "no" || lower == "off" || lower == "0")
        return false;
    return fallback;
}

// Lutris' words for a mode (builtin, native, disabled) in Wine's letters; nothing for a mode Wine
// does not know.
std::optional<std::string> overrideMode(std::string mode) {
    mode.erase(std::remove(mode.begin(), mode.end(), ' '), mode.end());
    for (const auto& [word, letter] :
         {std::pair{"builtin", "b"}, std::pair{"native", "n"}, std::pair{"disabled", ""}}) {
        for (std::size_t at = mode.find(word); at != std::string::npos; at = mode.find(word))
            mode.replace(at, std::string_view(word).size(), letter);
    }
    for (const char* known : {"n,b", "b,n", "b", "n", "d", ""}) {
        if (mode == known)
            return mode;
    }
    return std::nullopt;
}

// WINEDLLOVERRIDES in Wine's syntax, name=mode;name2=mode (an empty mode switches the DLL off).
std::string dllOverrides(const Variables& overrides, const fs::path& file) {
    std::string text;
    for (const auto& [dll, mode] : overrides) {
        const std::optional<std::string> letters = overrideMode(mode);
        if (dll.empty() || dll.find_first_of(";=,") != std::string::npos || !letters) {
            warnSkipping(
                file,
                std::string("the DLL override ").append(dll).append("=").append(mode).append(" is not used"));
            continue;
        }
        if (!text.empty())
            text += ';';
        text.append(dll).append("=").append(*letters);
    }
    return text;
}

std::vector<std::string> wordsIn(const YAML::Node& map, const char* key, const fs::path& file) {
    const std::optional<std::string> text = scalarIn(map, key);
    if (!text)
        return {};
    std::string problem;
    std::optional<std::vector<std::string>> words = ShellWords::texts(*text, &problem);
    if (!words)
        warnSkipping(file, std::string(key) + " is not used: " + problem);
    return words.value_or(std::vector<std::string>{});
}

} // namespace

LaunchOptions lutrisLaunchOptions(const YAML::Node& root, const fs::path& file) {
    const YAML::Node game = mapIn(root, "game");
    const YAML::Node wine = mapIn(root, "wine");
    const YAML::Node system = mapIn(root, "system");
    LaunchOptions options;
    const Variables environment = textPairs(mapIn(system, "env"));
    for (const auto& [name, value] : environment) {
        if (!name.empty() && name.find('=') == std::string::npos)
            setVariable(options.environment, name, value);
    }
    const std::string overrides = dllOverrides(textPairs(mapIn(wine, "overrides")), file);
    if (!overrides.empty())
        setVariable(options.environment, "WINEDLLOVERRIDES", overrides);
    // Lutris sets each switch's variable unless the player's own variables already switch it on.
    // Esync is on unless switched off; Fsync's default depends on the kernel Lutris runs on, so
    // only a stored setting counts.
    const auto sync = [&](const char* key, const char* variable, std::optional<bool> fallback) {
        const std::optional<std::string> stored = scalarIn(wine, key);
        if (!stored && !fallback)
            return;
        const bool on = switchIn(wine, key, fallback.value_or(false));
        const auto own = std::find(environment.begin(), environment.end(),
                                   std::pair<std::string, std::string>(variable, "1"));
        if (own == environment.end())
            setVariable(options.environment, variable, on ? "1" : "0");
    };
    sync("esync", "WINEESYNC", true);
    sync("fsync", "WINEFSYNC", std::nullopt);
    options.wrapper = wordsIn(system, "prefix_command", file);
    options.gameArguments = wordsIn(game, "args", file);
    return options;
}
