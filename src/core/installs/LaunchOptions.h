#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the player set in their store for starting the game: variables for its environment, a
// command that runs around Wine (gamemoderun, mangohud, env …) and arguments for the game after
// the shortcut's own.
struct LaunchOptions {
    std::vector<std::pair<std::string, std::string>> environment;
    std::vector<std::string> wrapper;
    std::vector<std::string> gameArguments;

    bool empty() const { return environment.empty() && wrapper.empty() && gameArguments.empty(); }
    bool operator==(const LaunchOptions&) const = default;
};

// Sets name to value in environment: in place of an entry of that name, or else at the end. One
// entry per name, since a program reading its environment sees only one of them.
void setVariable(std::vector<std::pair<std::string, std::string>>& environment, const std::string& name,
                 const std::string& value);

struct ParsedLaunchOptions {
    LaunchOptions options; // empty when there is a problem
    std::string problem;   // why nothing of the text is used, for the log
};

// Steam's launch options for a game, read as Steam's shell would run them with %command% standing
// for the game's own command: the NAME=value words that open the text set variables, the words
// after them and before %command% are a command run around the game, and the words after
// %command% are arguments for the game. Steam appends text without %command% to the game's
// command, so all of it is then arguments for the game.
ParsedLaunchOptions parseSteamLaunchOptions(std::string_view text);
