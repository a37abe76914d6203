#include "core/installs/LaunchOptions.h"

#include "core/installs/ShellWords.h"

#include <algorithm>

namespace {

constexpr std::string_view CommandWord = "%command%";

bool isVariableName(std::string_view name) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    return !name.empty() && letter(name[0]) &&
           std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// NAME=value with NAME= written plainly, as a shell requires of a variable set before a command.
bool isAssignment(const ShellWords::Word& word) {
    const std::size_t equals = word.text.find('=');
    return equals != std::string::npos && equals < word.plainPrefix &&
           isVariableName(std::string_view(word.text).substr(0, equals));
}

ParsedLaunchOptions refuse(std::string problem) {
    return {{}, std::move(problem)};
}

} // namespace

void setVariable(std::vector<std::pair<std::string, std::string>>& environment, const std::string& name,
                 const std::string& value) {
    const auto same = std::find_if(environment.begin(), environment.end(),
                                   [&](const auto& entry) { return entry.first == name; });
    if (same != environment.end())
        same->second = value;
    else
        environment.emplace_back(name, value);
}

ParsedLaunchOptions parseSteamLaunchOptions(std::string_view text) {
    ShellWords::Split split = ShellWords::split(text);
    if (!split.words)
        return refuse(std::move(split.problem));
    std::vector<ShellWords::Word>& words = *split.words;

    const auto isCommand = [](const ShellWords::Word& word) {
        return word.text == CommandWord && word.plainPrefix == CommandWord.size();
    };
    const auto command = std::find_if(words.begin(), words.end(), isCommand);
    ParsedLaunchOptions parsed;
    if (command == words.end()) {
        for (ShellWords::Word& word : words) {
            if (word.text.find(CommandWord) != std::string::npos)
                return refuse("%command% is part of a longer word");
            parsed.options.gameArguments.push_back(std::move(word.text));
        }
        return parsed;
    }
    if (std::any_of(words.begin(), words.end(), [&](const ShellWords::Word& word) {
            return &word != &*command && word.text.find(CommandWord) != std::string::npos;
        }))
        return refuse("%command% is there more than once or is part of a longer word");

    auto word = words.begin();
    for (; word != command && isAssignment(*word); ++word) {
        const std::size_t equals = word->text.find('=');
        setVariable(parsed.options.environment, word->text.substr(0, equals), word->text.substr(equals + 1));
    }
    for (; word != command; ++word)
        parsed.options.wrapper.push_back(std::move(word->text));
    for (++word; word != words.end(); ++word)
        parsed.options.gameArguments.push_back(std::move(word->text));
    return parsed;
}
