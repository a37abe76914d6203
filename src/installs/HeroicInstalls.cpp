#include "installs/HeroicInstalls.h"

#include "installs/Folders.h"
#include "installs/GameProgramPath.h"
#include "installs/HeroicLaunchOptions.h"
#include "installs/Runners.h"
#include "installs/SmallFile.h"
#include "installs/SteamTools.h"
#include "linux/RegularFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <optional>

namespace fs = std::filesystem;

namespace {

std::optional<QJsonDocument> readJson(const fs::path& path) {
    const std::optional<std::string> text = readStoreFile(path);
    if (!text)
        return std::nullopt;
    QJsonParseError error;
    QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(text->data(), static_cast<qsizetype>(text->size())), &error);
    if (document.isNull()) {
        warnSkipping(path, error.errorString().toStdString() + " at byte " + std::to_string(error.offset));
        return std::nullopt;
    }
    return document;
}

// A path the store wrote; a relative one would be read against whatever folder the program runs
// in, so it counts as none.
fs::path pathIn(const QJsonObject& object, const char* key) {
    const fs::path path = object.value(QLatin1String(key)).toString().toStdString();
    return path.is_absolute() ? path : fs::path();
}

// Heroic names games by GOG's numbers and Epic's names; anything else would point the file name
// out of GamesConfig.
bool isPlainName(const QString& name) {
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-');
    });
}

Runner wineRunnerFrom(const QJsonObject& settings, const fs::path& gameFolder, const fs::path& file) {
    const QJsonObject wine = settings.value(QLatin1String("wineVersion")).toObject();
    const fs::path prefix = pathIn(settings, "winePrefix");
    const fs::path bin = pathIn(wine, "bin");
    // For Proton, bin is the proton script and the prefix is its compatibility data folder.
    if (!bin.empty() && !prefix.empty() &&
        wine.value(QLatin1String("type")).toString() == QLatin1String("proton")) {
        if (auto protonWine = Runners::protonWine(bin.parent_path())) {
            Runner runner = Runners::proton(*protonWine, prefix, {});
            // Heroic runs its Proton builds through their script with Steam's verb, which makes
            // and upgrades the prefix; the script reads the client's folder, which Heroic leaves
            // empty without a Steam of its own.
            if (isExecutableFile(bin.string())) {
                runner.tools = {CompatTool{{bin.string(), std::string(SteamGameVerb)}, file}};
                setVariable(runner.environment, "STEAM_COMPAT_CLIENT_INSTALL_PATH", "");
            }
            return runner;
        }
        warnSkipping(bin, "no Wine inside this Proton; using the system's");
        return Runners::wine({}, prefix / "pfx");
    }
    return Runners::wine(bin, prefix.empty() ? Runners::prefixAround(gameFolder) : prefix);
}

Runner runnerFrom(const fs::path& heroic, const QString& appName, const fs::path& gameFolder) {
    if (!isPlainName(appName))
        return Runners::around(gameFolder);
    const fs::path file = heroic / "GamesConfig" / (appName.toStdString() + ".json");
    const auto config = readJson(file);
    const QJsonObject settings = config ? config->object().value(appName).toObject() : QJsonObject();
    Runner runner = wineRunnerFrom(settings, gameFolder, file);
    runner.launchOptions = heroicLaunchOptions(settings, file);
    return runner;
}

void addInstalls(FileSystem& files, const fs::path& heroic, std::vector<Install>& installs) {
    const auto installed = readJson(heroic / "gog_store/installed.json");
    if (!installed)
        return;
    const QJsonArray games = installed->isArray()
                                 ? installed->array()
                                 : installed->object().value(QLatin1String("installed")).toArray();
    for (const auto& value : games) {
        const QJsonObject game = value.toObject();
        const QString platform = game.value(QLatin1String("platform")).toString();
        if (!platform.isEmpty() && platform.compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0)
            continue;
        const auto program = findGameProgram(files, pathIn(game, "install_path"));
        if (!program)
            continue;
        const fs::path folder = program->parent_path();
        installs.push_back({Store::Heroic, folder, *program,
                            runnerFrom(heroic, game.value(QLatin1String("appName")).toString(), folder)});
    }
}

} // namespace

std::vector<Install> HeroicInstalls::find() const {
    std::vector<Install> installs;
    for (const fs::path& heroic :
         reachableFolders({m_home.configHome / "heroic",
                           m_home.home / ".var/app/com.heroicgameslauncher.hgl/config/heroic"}))
        addInstalls(m_files, heroic, installs);
    return installs;
}
