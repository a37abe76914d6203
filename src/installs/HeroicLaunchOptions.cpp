#include "installs/HeroicLaunchOptions.h"

#include "core/installs/ShellWords.h"
#include "installs/SmallFile.h"

#include <QJsonArray>

namespace fs = std::filesystem;

namespace {

QString textIn(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toString();
}

// Heroic splits its text fields as a shell would; one that does not split is dropped whole.
std::optional<std::vector<std::string>> wordsIn(const QString& text, const fs::path& file, const char* what) {
    std::string problem;
    auto words = ShellWords::texts(text.toStdString(), &problem);
    if (!words)
        warnSkipping(file, std::string(what) + " not used: " + problem);
    return words;
}

// Heroic takes the quotes off a value written whole in double quotes.
std::string unquoted(const QString& value) {
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2).toStdString();
    return value.toStdString();
}

void addEnvironment(LaunchOptions& options, const QJsonObject& settings) {
    for (const auto& entry : settings.value(QLatin1String("enviromentOptions")).toArray()) {
        const QString name = textIn(entry.toObject(), "key");
        if (!name.isEmpty() && !name.contains(QLatin1Char('=')))
            setVariable(options.environment, name.toStdString(), unquoted(textIn(entry.toObject(), "value")));
    }
    // Heroic sets these after the player's variables. For Proton it leaves them to Proton's own
    // script, which sets the same variables unless told not to; here Proton's Wine runs directly.
    if (settings.value(QLatin1String("enableEsync")).toBool())
        setVariable(options.environment, "WINEESYNC", "1");
    if (settings.value(QLatin1String("enableFsync")).toBool())
        setVariable(options.environment, "WINEFSYNC", "1");
}

void addWrappers(LaunchOptions& options, const QJsonObject& settings, const fs::path& file) {
    std::vector<std::string> wrapper;
    for (const auto& entry : settings.value(QLatin1String("wrapperOptions")).toArray()) {
        const QString exe = textIn(entry.toObject(), "exe");
        const auto arguments = wordsIn(textIn(entry.toObject(), "args"), file, "a wrapper command is");
        if (exe.isEmpty())
            continue;
        // A wrapper without its arguments would run something else than the player set.
        if (!arguments)
            return;
        wrapper.push_back(exe.toStdString());
        wrapper.insert(wrapper.end(), arguments->begin(), arguments->end());
    }
    options.wrapper = std::move(wrapper);
}

} // namespace

LaunchOptions heroicLaunchOptions(const QJsonObject& settings, const fs::path& file) {
    LaunchOptions options;
    addEnvironment(options, settings);
    addWrappers(options, settings, file);
    if (auto arguments = wordsIn(textIn(settings, "launcherArgs"), file, "the game's arguments are"))
        options.gameArguments = std::move(*arguments);
    return options;
}
