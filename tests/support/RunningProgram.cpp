#include "support/RunningProgram.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>
#include <filesystem>
#include <fstream>

RunningProgram::RunningProgram() {
    std::filesystem::create_directories(m_home.path() / ".config");
    std::filesystem::create_directories(m_home.path() / "run");
    std::filesystem::permissions(m_home.path() / "run", std::filesystem::perms::owner_all);
}

RunningProgram::~RunningProgram() {
    for (auto& copy : m_copies) {
        if (copy->state() != QProcess::NotRunning) {
            copy->kill();
            copy->waitForFinished(5000);
        }
    }
}

QString RunningProgram::log() const {
    QFile file(logFile());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

std::string RunningProgram::settingsFile() const {
    return (m_home.path() / ".config/Oxbrindle/Oxbrindle.ini").string();
}

void RunningProgram::seedSettings(const std::string& iniText) const {
    std::filesystem::create_directories(m_home.path() / ".config/Oxbrindle");
    std::ofstream(settingsFile()) << iniText;
}

QProcess& RunningProgram::start(const QStringList& environment, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = QString::fromStdString(m_home.path().string());
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_STATE_HOME", home + "/.local/state");
    env.insert("XDG_RUNTIME_DIR", home + "/run");
    env.remove("QT_QPA_PLATFORM");
    for (const QString& variable : environment)
        env.insert(variable.section('=', 0, 0), variable.section('=', 1));
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(home);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(OXB_BINARY), arguments);
    process->waitForStarted();
    m_copies.push_back(std::move(process));
    return *m_copies.back();
}

QString RunningProgram::tool(const QString& program, const QStringList& arguments, int timeoutMs) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList RunningProgram::windowsTitled(const QString& title, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const QString found = tool("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"});
        QStringList ids = found.split('\n', Qt::SkipEmptyParts);
        if (!ids.isEmpty() || clock.elapsed() > timeoutMs)
            return ids;
        QThread::msleep(50);
    }
}
