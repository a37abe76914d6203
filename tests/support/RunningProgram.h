#pragma once

#include "support/TempDir.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <memory>

// The real oxbrindle binary started for an X-tier test, with a home, configuration and runtime
// folder of its own so that it never touches the developer's settings or lock.
class RunningProgram {
public:
    RunningProgram();
    ~RunningProgram();

    // The settings file the program will read; write it before start() to seed a store.
    std::string settingsFile() const;
    void seedSettings(const std::string& iniText) const;

    // Starts a copy (every copy shares this object's home, so a second start is a second copy), with
    // the given variables ("NAME=value") added to its environment and the given arguments.
    QProcess& start(const QStringList& environment = {}, const QStringList& arguments = {});
    // The log the copies write, as the program finds it from HOME.
    std::filesystem::path logFile() const { return m_home.path() / ".local/state/oxbrindle/oxbrindle.log"; }
    // What the copies have logged so far; empty before the first line.
    QString log() const;
    const TempDir& home() const { return m_home; }

    // Runs a command-line tool and returns what it printed; empty on failure or time-out.
    static QString tool(const QString& program, const QStringList& arguments, int timeoutMs = 10000);
    // X window ids of visible windows whose title is exactly title, waiting up to timeoutMs for one.
    static QStringList windowsTitled(const QString& title, int timeoutMs);

private:
    TempDir m_home;
    std::vector<std::unique_ptr<QProcess>> m_copies;
};
