#include "diagnose/Diagnosis.h"

#include "core/installs/ShellWords.h"
#include "core/shortcut/WinePath.h"
#include "wine/Wine32BitSupport.h"

#include <QProcess>
#include <algorithm>
#include <sstream>
#include <unordered_map>

namespace {

// Each line of a message set in under its heading, blank lines dropped.
std::string indented(const std::string& message) {
    std::string text;
    std::istringstream lines(message);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            text += (text.empty() ? "      " : "\n      ") + line;
    return text;
}

// Each Wine asked its version once: installs often share one, and each ask starts Wine, which
// can take seconds. The prefix and environment do not change what --version answers.
class WineVersions {
public:
    explicit WineVersions(const std::function<std::string(const WineCommand&)>& ask) : m_ask(ask) {}

    const std::string& of(const WineCommand& command) {
        auto [known, added] = m_versions.try_emplace(command.wine.native());
        if (added)
            known->second = m_ask(command);
        return known->second;
    }

private:
    const std::function<std::string(const WineCommand&)>& m_ask;
    std::unordered_map<std::string, std::string> m_versions;
};

// Where an install's launch options were read, as the player would look for them.
std::string launchOptionsSource(Store store) {
    return store == Store::Steam ? "Steam launch options" : storeName(store);
}

std::string joined(const std::vector<std::string>& words) {
    return ShellWords::quoted(words);
}

void describeLaunchOptions(std::ostringstream& out, const LaunchOptions& options, const std::string& source) {
    if (!options.wrapper.empty())
        out << "    wrapper: " << joined(options.wrapper) << " (" << source << ")\n";
    if (!options.gameArguments.empty())
        out << "    game arguments: " << joined(options.gameArguments) << " (" << source << ")\n";
}

// The command a start of the game runs, and where the words of Steam's tools in it were read.
void describeCommand(std::ostringstream& out, const Runner& runner, const WineCommand& command,
                     const std::filesystem::path& folder) {
    std::string windowsFolder;
    try {
        windowsFolder = WinePath::fromUnix(folder.string() + '/');
    } catch (const std::invalid_argument&) {
        windowsFolder = folder.string(); // the start refuses such a folder, and says why
    }
    out << "    command: " << joined(shortcutCommand(command, windowsFolder, "jk.lnk")) << '\n';
    out << "    window lookup runs with: " << joined(programRunner(command)) << " (the game's wineserver)\n";
    if (command.tools.empty())
        return;
    for (std::size_t i = 0; i < runner.tools.size(); ++i) {
        out << (i + 1 == runner.tools.size() ? "    Proton's script: " : "    runtime: ")
            << joined(runner.tools[i].command) << " (from " << runner.tools[i].manifest.string() << ")\n";
    }
    if (runner.tools.size() == 1)
        out << "    no Steam Linux Runtime: Proton's script runs alone\n";
}

// The command that asks the runner's Wine its version: the store's variables without the player's
// launch options, whose LD_PRELOAD or WINEDEBUG would be loaded into, or change, what the Wine
// itself answers. The options never change which Wine runs.
WineCommand versionProbe(const Runner& runner, const DiagnosisFacts& facts, const WineCommand& command) {
    Runner storesOwn = runner;
    storesOwn.launchOptions = {};
    return chooseWine(storesOwn, facts.environment).command.value_or(command);
}

void describeRunner(std::ostringstream& out, const Runner& runner, const DiagnosisFacts& facts,
                    WineVersions& versions, const std::string& program, const std::filesystem::path& folder,
                    const std::string& source) {
    const WineChoice choice = chooseWine(runner, facts.environment);
    if (!choice.command) {
        out << "    wine: none usable\n" << indented(choice.missing) << '\n';
        return;
    }
    const WineCommand& command = *choice.command;
    const auto fromLaunchOptions = [&](const std::string& name, const std::string& value) {
        const auto& set = runner.launchOptions.environment;
        const bool theirs = std::find(set.begin(), set.end(), std::pair(name, value)) != set.end();
        return theirs ? " (" + source + ")" : std::string();
    };
    out << "    wine: " << command.wine.string() << " (" << versions.of(versionProbe(runner, facts, command))
        << ")\n";
    if (!folder.empty())
        describeCommand(out, runner, command, folder);
    std::string prefix = facts.environment.player.prefix.empty()
                             ? "Wine's default (~/.wine)"
                             : facts.environment.player.prefix + " (WINEPREFIX)";
    for (const auto& [name, value] : command.environment) {
        if (name == "WINEPREFIX")
            prefix = value;
        else
            out << "    environment: " << name << '=' << value << fromLaunchOptions(name, value) << '\n';
    }
    out << "    prefix: " << prefix << '\n';
    describeLaunchOptions(out, runner.launchOptions, source);
    const auto finding = Wine32BitSupport::of(command.wine, facts.environment.kernelRuns32Bit);
    out << "    runs 32-bit programs: ";
    if (finding == Wine32BitSupport::Finding::Runs)
        out << "yes\n";
    else
        out << "no\n" << indented(Wine32BitSupport::explain(finding, program, command.wine)) << '\n';
}

} // namespace

std::string diagnosis(const DiagnosisFacts& facts) {
    std::ostringstream out;
    out << "Oxbrindle " << facts.version << '\n';
    out << "Settings: " << facts.settingsFile << '\n';
    out << "Kernel runs 32-bit programs: " << (facts.environment.kernelRuns32Bit ? "yes" : "no") << '\n';
    if (!facts.environment.player.wine.empty())
        out << "OXBRINDLE_WINE: " << facts.environment.player.wine << " (used for every install)\n";
    WineVersions versions(facts.wineVersion);
    out << "\nInstalls found: " << facts.installs.size() << '\n';
    for (const Install& install : facts.installs) {
        out << "  " << storeName(install.store) << ": " << install.folder.string() << '\n';
        out << "    program: " << install.program.filename().string() << '\n';
        describeRunner(out, install.runner, facts, versions, install.program.filename().string(),
                       install.folder, launchOptionsSource(install.store));
    }
    out << "\nA folder picked by hand (outside a Wine prefix):\n";
    describeRunner(out, Runner{}, facts, versions, "jk.exe", {}, {});
    return out.str();
}

std::string askWineVersion(const WineCommand& command) {
    QProcess wine;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : command.environment)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    wine.setProcessEnvironment(environment);
    wine.setProcessChannelMode(QProcess::MergedChannels);
    wine.start(QString::fromStdString(command.wine.string()), {QStringLiteral("--version")});
    if (!wine.waitForFinished(5000)) {
        wine.kill();
        wine.waitForFinished(1000);
        return "did not answer --version";
    }
    const QString answer = QString::fromLocal8Bit(wine.readAll()).trimmed();
    if (wine.exitStatus() != QProcess::NormalExit || wine.exitCode() != 0)
        return "--version failed: " + answer.left(200).toStdString();
    // Debian's wine script may say something about wine32 first; the version is the line that names it.
    const QStringList lines = answer.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("wine-")))
            return line.toStdString();
    return lines.constLast().toStdString();
}
