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

// Reads arguments (the program's name first). Prints the help or the version to out, or what is
// wrong and the usage to err, and returns the exit code; returns nothing when the program is to run.
// Qt's own options (-platform, -display, ...) are let through for QApplication, which takes them.
std::optional<int> handle(const QStringList& arguments, const QString& version, std::FILE* out,
                          std::FILE* err, const Diagnose& diagnose = {});
// The same for main's arguments, printing to the standard output and error.
std::optional<int> handle(int argc, char** argv, const QString& version, const Diagnose& diagnose);

} // namespace CommandLine
