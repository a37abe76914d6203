#include "core/settings/Settings.h"

#include "core/PathText.h"
#include "core/installs/ShellWords.h"
#include "core/settings/SettingsFile.h"
#include "platform/SettingsStorage.h"

#include <QStringList>
#include <filesystem>
#include <optional>
#include <utility>

namespace {

using Key = Settings::Key;

// How a key's value is kept as text. Every key reads a missing value and an empty one the same: empty,
// off, no runner.
enum class Stored {
    Folder,    // the path as text; one that is not valid UTF-8 is told and left as it is
    Marker,    // only whether it is empty counts
    Switch,    // "1" on, "0" off; read back, only exactly "1" is on
    Store,     // the store's name, as storeName() gives it
    Path,      // as text
    Variables, // one NAME=value a line
    Words,     // as a shell would quote them
    Tools,     // one tool a line: its manifest, then its words, a tab between each
};

struct Entry {
    Key key;
    const char* name;
    Stored stored;
    // Written on the first run; none: the key is left as it is.
    const char* firstRunValue = nullptr;
    std::optional<Key> excludes = std::nullopt;
};

// In key order, which is the order of the first run's writes and of the switch-ons at start. The
// runner's keys sit beside JKPath; a file written before they were stored reads as no runner.
constexpr Entry Entries[] = {
    {Key::GameFolder, "JKPath", Stored::Folder},
    {Key::FirstRun, "FirstRun", Stored::Marker, "ran ;p"},
    {Key::IpHotkey, "HotKeyIp", Stored::Switch, "1"},
    {Key::WindowGui, "windowgui", Stored::Switch, "1", Key::TextLog},
    {Key::TextLog, "windowguitextlog", Stored::Switch, "0", Key::WindowGui},
    {Key::CheckForUpdates, "CheckForUpdates", Stored::Switch, "1"},
    {Key::MultipleInstances, "MultipleInstances", Stored::Switch},
    {Key::Wine, "JKWine", Stored::Path},
    {Key::Wineserver, "JKWineserver", Stored::Path},
    {Key::Prefix, "JKPrefix", Stored::Path},
    {Key::Environment, "JKEnvironment", Stored::Variables},
    {Key::LaunchEnvironment, "JKLaunchEnvironment", Stored::Variables},
    {Key::Wrapper, "JKWrapper", Stored::Words},
    {Key::GameArguments, "JKGameArguments", Stored::Words},
    {Key::Tools, "JKTools", Stored::Tools},
    {Key::InstallStore, "JKStore", Stored::Store},
};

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
    return std::size(Entries) == indexOf(Key::InstallStore) + 1;
}
static_assert(everyKeyAtItsIndex(), "entries are looked up by key");

const Entry& entryFor(Key key) {
    return Entries[indexOf(key)];
}

QString switchText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

Settings::Settings(SettingsStorage& settingsStorage, QObject* parent)
    : QObject(parent), m_settingsStorage(settingsStorage) {}

std::optional<QString> Settings::read(Key key) {
    const Entry& entry = entryFor(key);
    try {
        // The empty default: a missing key and an empty value read the same.
        return m_settingsStorage.read(QString::fromLatin1(entry.name), QString());
    } catch (const UndecodableSettingError& undecodable) {
        // A runner path that is not valid UTF-8 names no runner, and the game folder's install's is
        // found anew; a game folder's cannot be guessed, so the player hears of it.
        if (entry.stored == Stored::Folder)
            m_notices << QString::fromUtf8(undecodable.what()) +
                             QStringLiteral(" Oxbrindle cannot use that game folder: read as text, its name "
                                            "would lead to a different folder. The setting is left as it is "
                                            "until you pick the game folder again.");
        return std::nullopt;
    }
}

void Settings::write(Key key, const QString& value, By by) {
    const QString name = QString::fromLatin1(entryFor(key).name);
    if (by == By::Player)
        m_settingsStorage.write(name, value);
    else
        m_settingsStorage.writeUnasked(name, value);
    // A settings storage that could not save goes on and says so; the player is to hear it while still there.
    m_notices = m_settingsStorage.takeNotices() + m_notices;
    if (!m_notices.isEmpty())
        Q_EMIT noticesWaiting();
}

void Settings::load() {
    // Written even when unchanged: the first start creates the key this way, and a folder stored
    // without its final '/' gets it. A folder whose name is not valid UTF-8 is neither used nor
    // written over.
    if (const std::optional<QString> folder = read(Key::GameFolder))
        writeGameFolder(GameFolder::fromText(*folder), By::Program);
    readGameRunner();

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

void Settings::setGameRunner(Store installStore, const Runner& runner) {
    storeGameRunner(installStore, runner, By::Player);
}

void Settings::refreshGameRunner(Store installStore, const Runner& runner) {
    storeGameRunner(installStore, runner, By::Program);
}

void Settings::readGameRunner() {
    const auto text = [this](Key key) { return read(key).value_or(QString()); };
    m_gameRunner.wine = pathBytes(text(Key::Wine));
    m_gameRunner.wineserver = pathBytes(text(Key::Wineserver));
    m_gameRunner.prefix = pathBytes(text(Key::Prefix));
    m_gameRunner.environment = environmentOf(text(Key::Environment));
    m_gameRunner.launchOptions = {environmentOf(text(Key::LaunchEnvironment)), wordsOf(text(Key::Wrapper)),
                                  wordsOf(text(Key::GameArguments))};
    m_gameRunner.tools = toolsOf(text(Key::Tools));
    m_gameInstallStore = storeNamed(text(Key::InstallStore).toStdString());
}

void Settings::storeGameRunner(Store installStore, const Runner& runner, By by) {
    write(Key::Wine, pathText(runner.wine.native()), by);
    write(Key::Wineserver, pathText(runner.wineserver.native()), by);
    write(Key::Prefix, pathText(runner.prefix.native()), by);
    write(Key::Environment, environmentText(runner.environment), by);
    write(Key::LaunchEnvironment, environmentText(runner.launchOptions.environment), by);
    write(Key::Wrapper, wordsText(runner.launchOptions.wrapper), by);
    write(Key::GameArguments, wordsText(runner.launchOptions.gameArguments), by);
    write(Key::Tools, toolsText(runner.tools), by);
    // Last: an install store that names no runner yet marks a runner that is not all written.
    write(Key::InstallStore, QString::fromLatin1(storeName(installStore)), by);
    m_gameInstallStore = installStore;
    m_gameRunner = runner;
    m_gameRunner.tools = toolsOf(toolsText(runner.tools));
}

QStringList Settings::takeNotices() {
    return m_settingsStorage.takeNotices() + std::exchange(m_notices, {});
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
