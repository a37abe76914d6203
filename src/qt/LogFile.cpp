#include "qt/LogFile.h"

#include "core/PathText.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

QString LogFile::pathIn(const QString& stateFolder) {
    return stateFolder + QStringLiteral("/oxbrindle/oxbrindle.log");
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
        // Where the log cannot be written the program runs on; it is tried once.
        if (!open(O_APPEND))
            return;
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
    open(O_TRUNC);
}

bool LogFile::open(int flags) {
    // A link put in the log's place would have the program's lines land in whatever file it names;
    // O_NONBLOCK keeps a named pipe there from holding the open for good.
    const std::string path = pathBytes(m_path);
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | flags, 0666);
    struct stat info;
    const char* refusal = nullptr;
    if (fd < 0 && errno == ELOOP)
        refusal = "it is a symbolic link";
    else if (fd < 0)
        // ENXIO: a named pipe that no one reads.
        refusal = errno == ENXIO ? "it is not a regular file" : std::strerror(errno);
    else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        refusal = "it is not a regular file";
    if (!refusal && m_file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle))
        return true;
    if (fd >= 0 && !m_file.isOpen())
        ::close(fd);
    m_unwritable = true;
    std::fprintf(stderr, "Oxbrindle: the log %s is not written: %s.\n", path.c_str(),
                 refusal ? refusal : "it cannot be opened");
    return false;
}
