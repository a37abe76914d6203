#include "qt/LogFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

// Qt calls a plain function for each message, so the file that takes them has to be found from one.
LogFile* installed = nullptr;
// A message raised while one is being written (a file error of Qt's own) goes to the terminal only.
thread_local bool writing = false;

const char* levelName(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "?";
}

bool isWarningOrWorse(QtMsgType type) {
    return type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
}

} // namespace

QString LogFile::defaultPath() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/oxbrindle/oxbrindle.log");
}

LogFile::LogFile(QString path, qint64 limit)
    : m_path(std::move(path)), m_limit(limit),
      m_passEverythingOn(!qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) {}

LogFile::~LogFile() {
    if (installed == this) {
        qInstallMessageHandler(m_previous);
        installed = nullptr;
    }
}

void LogFile::install() {
    installed = this;
    m_previous = qInstallMessageHandler(&LogFile::handle);
}

void LogFile::handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (installed)
        installed->write(type, context, message);
}

void LogFile::write(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!writing) {
        writing = true;
        const QString category = context.category ? QString::fromLatin1(context.category) : QString();
        const QString line = QStringLiteral("%1 %2 %3: %4\n")
                                 .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                                      QString::fromLatin1(levelName(type)), category, message);
        append(line.toUtf8());
        writing = false;
    }
    if (!m_passEverythingOn && !isWarningOrWorse(type))
        return;
    if (m_previous)
        m_previous(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

void LogFile::append(const QByteArray& line) {
    const std::lock_guard lock(m_mutex);
    if (m_unwritable)
        return;
    if (!m_file.isOpen()) {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        m_file.setFileName(m_path);
        // Where the log cannot be written the program runs on; it is tried once.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            m_unwritable = true;
            return;
        }
    }
    if (m_file.size() > 0 && m_file.size() + line.size() > m_limit) {
        rotate();
        if (m_unwritable)
            return;
    }
    // Unbuffered, so the line is on disk also when the program dies right after it.
    m_file.write(line);
    m_file.flush();
}

void LogFile::rotate() {
    m_file.close();
    const QString older = m_path + QStringLiteral(".1");
    QFile::remove(older);
    QFile::rename(m_path, older);
    m_file.setFileName(m_path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        m_unwritable = true;
}
