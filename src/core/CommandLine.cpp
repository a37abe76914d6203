#include "core/CommandLine.h"

#include "core/FileUrl.h"
#include "core/Log.h"
#include "core/settings/SettingsFile.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <utility>

namespace CommandLine {

namespace {

// "  NAME              description", the description wrapped at 80 columns and continued under its
// start, as Qt lays out the options above it.
QString described(const char* name, const QString& description) {
    constexpr qsizetype Indent = 20;
    constexpr qsizetype Width = 80;
    QString text;
    QString line = QStringLiteral("  ") + QString::fromLatin1(name).leftJustified(Indent - 2);
    bool lineStart = true;
    for (const QString& word : description.split(u' ')) {
        if (!lineStart && line.size() + 1 + word.size() > Width) {
            text += line + u'\n';
            line = QString(Indent, u' ');
            lineStart = true;
        }
        line += (lineStart ? QString() : QStringLiteral(" ")) + word;
        lineStart = false;
    }
    return text + line + u'\n';
}

// "a, b and c".
QString listed(const QStringList& items) {
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           items.constLast();
}

// Everything the program reads from its environment, for --help and the man page made from it.
QString environmentHelp() {
    const std::pair<const char*, QString> variables[] = {
        {"OXBRINDLE_WINE",
         QStringLiteral("The Wine to run the game with: a path, or a command name looked up in PATH "
                        "(default: wine).")},
        {"WINEPREFIX", QStringLiteral("The Wine prefix, as Wine itself reads it (default: ~/.wine).")},
        {"XDG_CONFIG_HOME", QStringLiteral("Holds ") + SettingsFile::relativePath() +
                                QStringLiteral(", the settings (default: ~/.config).")},
        {"XDG_RUNTIME_DIR", QStringLiteral("Holds oxbrindle.lock, which keeps a second copy from starting.")},
        {"XDG_STATE_HOME",
         QStringLiteral("Holds oxbrindle/oxbrindle.log, the log (default: ~/.local/state).")},
        {"QT_LOGGING_RULES",
         QStringLiteral("Which messages are logged, by Qt's rules. The program's categories are ") +
             listed(logCategoryNames()) +
             QStringLiteral(
                 ". By default their warnings and notes go to the log and only warnings to the terminal; "
                 "with rules set, the terminal gets what the log gets. \"oxbrindle.*.debug=true\" logs "
                 "everything.")},
        {"DISPLAY", QStringLiteral("The X display the windows show on.")},
        {"QT_QPA_PLATFORM",
         QStringLiteral("The Qt platform to run on; the argument -platform NAME wins over it. Default: xcb, "
                        "which is X (through Xwayland on Wayland desktops), as the tray on minimise, the IP "
                        "hotkey and typing into the game need X; \"wayland\" runs without them.")},
    };
    QString text = QStringLiteral("\nEnvironment:\n");
    for (const auto& [name, description] : variables)
        text += described(name, description);
    return text;
}

// The options QApplication takes itself, one value each; or none for the rest.
const char* const QtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme",   "plugin",       "display",    "style", "stylesheet",
    "session",  "geometry",           "qwindowgeometry", "qwindowtitle", "qwindowicon"};
const char* const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void addQtOptions(QCommandLineParser& parser) {
    for (const char* name : QtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : QtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

void print(std::FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

// Qt's help text names the program from the running application, which does not exist yet.
QString usage(const QCommandLineParser& parser, const QString& program) {
    QString text = parser.helpText();
    text.replace(QStringLiteral("<executable_name>"), program);
    return text;
}

// The local path an argument names: a file:// address, or a path, made absolute; an empty path
// with why for anything else.
std::pair<QString, QString> localFileOf(const QString& argument) {
    QString path = argument;
    if (argument.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
        const std::optional<QString> local = FileUrl::localPath(argument);
        if (!local)
            return {{}, QStringLiteral("not a local file: '") + argument + u'\''};
        path = *local;
    } else if (argument.contains(QStringLiteral("://"))) {
        return {{}, QStringLiteral("not a local file: '") + argument + u'\''};
    }
    const QFileInfo file(path);
    if (!file.exists())
        return {{}, QStringLiteral("no such file: '") + argument + u'\''};
    return {file.absoluteFilePath(), {}};
}

} // namespace

Outcome handle(const QStringList& arguments, const QString& version, std::FILE* out, std::FILE* err,
               const Diagnose& diagnose) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Launches Jedi Knight: Dark Forces II under Wine with the mod and cog packs you "
                       "choose.\nIts settings are kept between runs."));
    // Qt's own options are single-dash words (-platform), not bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption diagnoseOption(
        QStringLiteral("diagnose"),
        QStringLiteral("Prints the installs of the game found, the Wine and prefix each would run with, "
                       "whether that Wine runs 32-bit programs, and where the settings live, for a bug "
                       "report; opens no window."));
    parser.addOption(diagnoseOption);
    parser.addPositionalArgument(
        QStringLiteral("files"),
        QStringLiteral("Archives of mods or cog packs to install, as paths or file:// addresses. Where "
                       "Oxbrindle runs already, that copy installs them and this one ends."),
        QStringLiteral("[FILE...]"));
    addQtOptions(parser);

    const QString program =
        arguments.isEmpty() ? QStringLiteral("oxbrindle") : QFileInfo(arguments.constFirst()).fileName();
    if (!parser.parse(arguments)) {
        print(err, program + QStringLiteral(": ") + parser.errorText() + QStringLiteral("\n\n") +
                       usage(parser, program));
        return {Misused, {}};
    }
    // --help-all would add Qt's own options, which only an application object can list.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        print(out, usage(parser, program) + environmentHelp());
        return {Answered, {}};
    }
    if (parser.isSet(versionOption)) {
        print(out, QStringLiteral("Oxbrindle ") + version + QStringLiteral("\n"));
        return {Answered, {}};
    }
    if (parser.isSet(diagnoseOption) && diagnose)
        return {diagnose(out), {}};
    Outcome run;
    for (const QString& argument : parser.positionalArguments()) {
        const auto [path, problem] = localFileOf(argument);
        if (path.isEmpty()) {
            print(err,
                  program + QStringLiteral(": ") + problem + QStringLiteral("\n\n") + usage(parser, program));
            return {Misused, {}};
        }
        run.files << path;
    }
    return run;
}

Outcome handle(int argc, char** argv, const QString& version, const Diagnose& diagnose) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return handle(arguments, version, stdout, stderr, diagnose);
}

} // namespace CommandLine
