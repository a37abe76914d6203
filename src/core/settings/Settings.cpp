#include "core/settings/Settings.h"

#include "core/PathText.h"
#include "core/installs/ShellWords.h"
#include "core/settings/SettingsFile.h"
#include "platform/SettingsStore.h"

#include <QStringList>
#include <filesystem>
#include <optional>
#include <utility>

namespace {

using Key = Settings::Key;

enum class Stored {
    Text,   // as it is
    Marker, // only whether it is empty counts
    Switch, // "1" on, "0" off; read back, only exactly "1" is on
};

struct Entry {
    Key key;
    const char* name;
    // Written on the first run; none: the key is left as it is.
    const char* firstRunValue;
    Stored stored;
    std::optional<Key> excludes = std::nullopt;
};

// In key order, which is the order of the first run's writes and of the switch-ons at start.
constexpr Entry Entries[] = {
    {Key::GameFolder, "JKPath", nullptr, Stored::Text},
    {Key::FirstRun, "FirstRun", "ran ;p", Stored::Marker},
    {Key::IpHotkey, "HotKeyIp", "1", Stored::Switch},
    {Key::WindowGui, "windowgui", "1", Stored::Switch, Key::TextLog},
    {Key::TextLog, "windowguitextlog", "0", Stored::Switch, Key::WindowGui},
    {Key::CheckForUpdates, "CheckForUpdates", "1", Stored::Switch},
    {Key::MultipleInstances, "MultipleInstances", nullptr, Stored::Switch},
};

// The game folder's runner, beside JKPath. Paths are stored as text, environments as one
// NAME=value a line, commands and arguments as a shell would quote them. A file written before
// launch options were stored reads as none.
constexpr char InstallStoreKey[] = "JKStore";
constexpr char WineKey[] = "JKWine";
constexpr char WineserverKey[] = "JKWineserver";
constexpr char PrefixKey[] = "JKPrefix";
constexpr char EnvironmentKey[] = "JKEnvironment";
constexpr char LaunchEnvironmentKey[] = "JKLaunchEnvironment";
constexpr char WrapperKey[] = "JKWrapper";
constexpr char GameArgumentsKey[] = "JKGameArguments";

using Variables = std::vector<std::pair<std::string, std::string>>;

QString environmentText(const Variables& variables) {
    QStringList lines;
    for (const auto& [name, value] : variables)
        // One variable a line: a line break inside one could not be read back as it was.
        if ((name + value).find('\n') == std::string::npos)
            lines.append(QString::fromStdString(name) + QLatin1Char('=') + QString::fromStdString(value));
    return lines.join(QLatin1Char('\n'));
}

Variables environmentOf(const QString& text) {
    Variables variables;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            variables.emplace_back(line.left(equals).toStdString(), line.mid(equals + 1).toStdString());
    }
    return variables;
}

QString wordsText(const std::vector<std::string>& words) {
    return QString::fromStdString(ShellWords::quoted(words));
}

// Stored words that cannot be read back (a file edited by hand) are dropped whole: a part of a
// command could run something else.
std::vector<std::string> wordsOf(const QString& text) {
    return ShellWords::texts(text.toStdString()).value_or(std::vector<std::string>{});
}

// Steam's tools, one a line: the manifest the tool was read from, then its words, a tab between each.
constexpr char ToolsKey[] = "JKTools";

QString toolsText(const std::vector<CompatTool>& tools) {
    QStringList lines;
    for (const CompatTool& tool : tools) {
        QStringList fields{pathText(tool.manifest.native())};
        for (const std::string& word : tool.command)
            fields.append(QString::fromStdString(word));
        // A tab or line break inside a word could not be read back: a chain missing a tool would run
        // the wrong command, so none is kept.
        for (const QString& field : fields)
            if (field.contains(QLatin1Char('\t')) || field.contains(QLatin1Char('\n')))
                return {};
        lines.append(fields.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\n'));
}

std::vector<CompatTool> toolsOf(const QString& text) {
    std::vector<CompatTool> tools;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 2)
            return {};
        CompatTool tool{{}, pathBytes(fields.front())};
        for (qsizetype i = 1; i < fields.size(); ++i)
            tool.command.push_back(fields[i].toStdString());
        tools.push_back(std::move(tool));
    }
    return tools;
}

constexpr std::size_t indexOf(Key key) {
    return static_cast<std::size_t>(key);
}

constexpr bool everyKeyAtItsIndex() {
    for (std::size_t index = 0; index < std::size(Entries); ++index) {
        if (indexOf(Entries[index].key) != index)
            return false;
    }
    return std::size(Entries) == indexOf(Key::MultipleInstances) + 1;
}
static_assert(everyKeyAtItsIndex(), "entries are looked up by key");

const Entry& entryFor(Key key) {
    return Entries[indexOf(key)];
}

QString switchText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

Settings::Settings(SettingsStore& settingsStore, QObject* parent)
    : QObject(parent), m_settingsStore(settingsStore) {}

std::optional<QString> Settings::read(Key key) {
    try {
        // The empty default: a missing key and an empty value read the same.
        return m_settingsStore.read(QString::fromLatin1(entryFor(key).name), QString());
    } catch (const UndecodableSettingError& undecodable) {
        if (key == Key::GameFolder)
            m_notices << QString::fromUtf8(undecodable.what()) +
                             QStringLiteral(" Oxbrindle cannot use that game folder: read as text, its name "
                                            "would lead to a different folder. The setting is left as it is "
                                            "until you pick the game folder again.");
        return std::nullopt;
    }
}

void Settings::write(Key key, const QString& value, By by) {
    writeText(entryFor(key).name, value, by);
}

QString Settings::readText(const char* name) {
    try {
        // The empty default: a missing key and an empty value read the same.
        return m_settingsStore.read(QString::fromLatin1(name), QString());
    } catch (const UndecodableSettingError&) {
        // A runner path that is not valid UTF-8 names no runner: the game folder's install's is found
        // anew.
        return {};
    }
}

void Settings::writeText(const char* name, const QString& value, By by) {
    if (by == By::Player)
        m_settingsStore.write(QString::fromLatin1(name), value);
    else
        m_settingsStore.writeUnasked(QString::fromLatin1(name), value);
    // A settings store that could not save goes on and says so; the player is to hear it while still there.
    m_notices = m_settingsStore.takeNotices() + m_notices;
    if (!m_notices.isEmpty())
        Q_EMIT noticesWaiting();
}

void Settings::load() {
    // Written even when unchanged: the first start creates the key this way, and a folder stored
    // without its final '/' gets it. A folder whose name is not valid UTF-8 is neither used nor
    // written over.
    if (const std::optional<QString> folder = read(Key::GameFolder))
        writeGameFolder(GameFolder::fromText(*folder), By::Program);
    m_gameInstallStore = readText(InstallStoreKey);
    m_gameRunner.wine = pathBytes(readText(WineKey));
    m_gameRunner.wineserver = pathBytes(readText(WineserverKey));
    m_gameRunner.prefix = pathBytes(readText(PrefixKey));
    m_gameRunner.environment = environmentOf(readText(EnvironmentKey));
    m_gameRunner.launchOptions = {environmentOf(readText(LaunchEnvironmentKey)),
                                  wordsOf(readText(WrapperKey)), wordsOf(readText(GameArgumentsKey))};

    m_gameRunner.tools = toolsOf(readText(ToolsKey));

    // Some bytes, even if not valid UTF-8, are not empty.
    if (read(Key::FirstRun).value_or(QStringLiteral("?")).isEmpty()) {
        for (const Entry& entry : Entries) {
            if (entry.firstRunValue)
                write(entry.key, QString::fromLatin1(entry.firstRunValue), By::Program);
        }
        return;
    }
    for (const Entry& entry : Entries) {
        if (entry.stored == Stored::Switch && read(entry.key) == QStringLiteral("1"))
            switchTo(entry.key, true, By::Program);
    }
}

void Settings::setGameFolder(const GameFolder& folder) {
    if (folder != m_gameFolder)
        writeGameFolder(folder, By::Player);
}

void Settings::writeGameFolder(const GameFolder& folder, By by) {
    write(Key::GameFolder, folder.text(), by);
    if (folder == m_gameFolder)
        return;
    m_gameFolder = folder;
    Q_EMIT changed(Key::GameFolder);
}

void Settings::setGameRunner(const QString& installStore, const Runner& runner) {
    storeGameRunner(installStore, runner, By::Player);
}

void Settings::refreshGameRunner(const QString& installStore, const Runner& runner) {
    storeGameRunner(installStore, runner, By::Program);
}

void Settings::storeGameRunner(const QString& installStore, const Runner& runner, By by) {
    writeText(WineKey, pathText(runner.wine.native()), by);
    writeText(WineserverKey, pathText(runner.wineserver.native()), by);
    writeText(PrefixKey, pathText(runner.prefix.native()), by);
    writeText(EnvironmentKey, environmentText(runner.environment), by);
    writeText(LaunchEnvironmentKey, environmentText(runner.launchOptions.environment), by);
    writeText(WrapperKey, wordsText(runner.launchOptions.wrapper), by);
    writeText(GameArgumentsKey, wordsText(runner.launchOptions.gameArguments), by);
    writeText(ToolsKey, toolsText(runner.tools), by);
    // Last: an install store that names no runner yet marks a runner that is not all written.
    writeText(InstallStoreKey, installStore, by);
    m_gameInstallStore = installStore;
    m_gameRunner = runner;
    m_gameRunner.tools = toolsOf(toolsText(runner.tools));
}

QStringList Settings::takeNotices() {
    return m_settingsStore.takeNotices() + std::exchange(m_notices, {});
}

bool Settings::isOn(Key key) const {
    Q_ASSERT(entryFor(key).stored == Stored::Switch);
    return m_on[indexOf(key)];
}

void Settings::setOn(Key key, bool on) {
    switchTo(key, on, By::Player);
}

void Settings::switchTo(Key key, bool on, By by) {
    const Entry& entry = entryFor(key);
    Q_ASSERT(entry.stored == Stored::Switch);
    if (on == m_on[indexOf(key)])
        return;
    if (on && entry.excludes && m_on[indexOf(*entry.excludes)]) {
        write(key, switchText(false), by);
        return;
    }
    write(key, switchText(on), by);
    m_on[indexOf(key)] = on;
    Q_EMIT changed(key);
}
