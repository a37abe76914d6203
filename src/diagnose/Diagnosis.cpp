#include "diagnose/Diagnosis.h"

#include "core/installs/ShellWords.h"
#include "core/running/LaunchShortcut.h"
#include "core/running/PlanLaunch.h"
#include "core/running/WineProblems.h"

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
    explicit WineVersions(const std::function<std::string(const ChosenWine&)>& ask) : m_ask(ask) {}

    const std::string& of(const ChosenWine& wine) {
        auto [known, added] = m_versions.try_emplace(wine.wine.native());
        if (added)
            known->second = m_ask(wine);
        return known->second;
    }

private:
    const std::function<std::string(const ChosenWine&)>& m_ask;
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

// The command a launch from the install runs, as planLaunch plans it for the launch itself, and
// where the words of Steam's tools in it were read.
void describeCommand(std::ostringstream& out, const Install& install, const DiagnosisFacts& facts,
                     const PlayerWineChoice& player, const ChosenWine& wine) {
    try {
        const LaunchPlan plan = planLaunch(install, LaunchShortcut::arguments({}, {}), player, facts.probes);
        out << "    command: " << joined(plan.command) << '\n';
        out << "    window lookup runs with: " << joined(plan.programRunner) << " (the game's wineserver)\n";
    } catch (const std::exception& refused) {
        out << "    a launch from it would be refused:\n" << indented(refused.what()) << '\n';
    }
    const std::vector<CompatTool>& tools = install.runner.tools;
    if (wine.source != WineSource::SteamTools)
        return;
    for (std::size_t i = 0; i < tools.size(); ++i) {
        out << (i + 1 == tools.size() ? "    Proton's script: " : "    runtime: ") << joined(tools[i].command)
            << " (from " << tools[i].manifest.string() << ")\n";
    }
    if (tools.size() == 1)
        out << "    no Steam Linux Runtime: Proton's script runs alone\n";
}

// The Wine asked its version: with the store's variables, without the player's launch options,
// whose LD_PRELOAD or WINEDEBUG would be loaded into, or change, what the Wine itself answers. The
// options never change which Wine runs.
ChosenWine versionProbe(const Install& install, const DiagnosisFacts& facts, const PlayerWineChoice& player) {
    Install storesOwn = install;
    storesOwn.runner.launchOptions = {};
    return chooseWine(storesOwn, player, facts.probes);
}

void describeInstall(std::ostringstream& out, const Install& install, const DiagnosisFacts& facts,
                     WineVersions& versions, bool withFolder) {
    const PlayerWineChoice player = facts.probes.playersWineChoice();
    const std::string source = launchOptionsSource(install.store);
    ChosenWine wine;
    try {
        wine = chooseWine(install, player, facts.probes);
    } catch (const std::exception& missing) {
        out << "    wine: none usable\n" << indented(missing.what()) << '\n';
        return;
    }
    const auto fromLaunchOptions = [&](const std::string& name, const std::string& value) {
        const auto& set = install.runner.launchOptions.environment;
        const bool theirs = std::find(set.begin(), set.end(), std::pair(name, value)) != set.end();
        return theirs ? " (" + source + ")" : std::string();
    };
    out << "    wine: " << wine.wine.string() << " (" << versions.of(versionProbe(install, facts, player))
        << ")\n";
    if (withFolder)
        describeCommand(out, install, facts, player, wine);
    std::string prefix = player.prefix.empty() ? "Wine's default (~/.wine)" : player.prefix + " (WINEPREFIX)";
    for (const auto& [name, value] : wine.environment) {
        if (name == "WINEPREFIX")
            prefix = value;
        else
            out << "    environment: " << name << '=' << value << fromLaunchOptions(name, value) << '\n';
    }
    out << "    prefix: " << prefix << '\n';
    describeLaunchOptions(out, install.runner.launchOptions, source);
    const Wine32Bit finding = facts.probes.wine32Bit(wine.wine);
    out << "    runs 32-bit programs: ";
    if (finding == Wine32Bit::Runs)
        out << "yes\n";
    else
        out << "no\n"
            << indented(cannotRun32Bit(finding, install.program.filename().string(), wine.wine)) << '\n';
}

} // namespace

std::string diagnosis(const DiagnosisFacts& facts) {
    std::ostringstream out;
    out << "Oxbrindle " << facts.version << '\n';
    out << "Settings: " << facts.settingsFile << '\n';
    out << "Kernel runs 32-bit programs: " << (facts.kernelRuns32Bit ? "yes" : "no") << '\n';
    const PlayerWineChoice player = facts.probes.playersWineChoice();
    if (!player.wine.empty())
        out << PlayersWineVariable << ": " << player.wine << " (used for every install)\n";
    WineVersions versions(facts.wineVersion);
    out << "\nInstalls found: " << facts.installs.size() << '\n';
    for (const Install& install : facts.installs) {
        out << "  " << storeName(install.store) << ": " << install.folder.string() << '\n';
        out << "    program: " << install.program.filename().string() << '\n';
        describeInstall(out, install, facts, versions, true);
    }
    out << "\nA folder picked by hand (outside a Wine prefix):\n";
    Install byHand;
    byHand.program = "jk.exe";
    describeInstall(out, byHand, facts, versions, false);
    return out.str();
}

std::string askWineVersion(const ChosenWine& chosen) {
    QProcess wine;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : chosen.environment)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    wine.setProcessEnvironment(environment);
    wine.setProcessChannelMode(QProcess::MergedChannels);
    wine.start(QString::fromStdString(chosen.wine.string()), {QStringLiteral("--version")});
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
