#pragma once

#include <QStringList>
#include <cstdio>
#include <functional>
#include <optional>

// The program's command line, read before any window or display connection exists, so that --help
// and --version answer from a terminal without X, and a mistyped option opens nothing.
namespace CommandLine {

// Exit codes of a command line that is not run as the program.
inline constexpr int Answered = 0;
inline constexpr int Misused = 2;

// Prints the diagnosis for --diagnose and returns the exit code.
using Diagnose = std::function<int(std::FILE* out)>;

// What the program is to do once its command line is read.
struct Outcome {
    // Set: the program ends at once with this code, having answered or refused the command line.
    std::optional<int> exitCode;
    // The files to install, absolute local paths of things that exist, in the order given.
    QStringList files;
};

// Reads arguments (the program's name first). Prints the help or the version to out, or what is
// wrong and the usage to err, and returns the exit code; returns no code when the program is to run.
// Files are taken as paths (relative ones against the working folder, which a copy running already
// does not share) or file:// addresses.
// Qt's own options (-platform, -display, ...) are let through for QApplication, which takes them.
Outcome handle(const QStringList& arguments, const QString& version, std::FILE* out, std::FILE* err,
               const Diagnose& diagnose = {});
// The same for main's arguments, printing to the standard output and error.
Outcome handle(int argc, char** argv, const QString& version, const Diagnose& diagnose);

} // namespace CommandLine
