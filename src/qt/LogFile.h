#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>
#include <mutex>

// The log a player can send: every message Qt lets through its logging rules, one line each, in a
// file that is started afresh beside one older copy (<file>.1) once it reaches its size limit.
// The terminal keeps getting warnings and worse as before; information and debug lines go there too
// only where QT_LOGGING_RULES asks for messages, so a plain start stays quiet. A link, pipe or
// anything else but a regular file at the log's path is never written to.
class LogFile {
public:
    static constexpr qint64 DefaultLimit = 200 * 1024;

    // oxbrindle/oxbrindle.log in the user's state folder (linux/UserFolders: the same home the
    // settings live in, also where HOME is unset).
    static QString pathIn(const QString& stateFolder);

    explicit LogFile(QString path, qint64 limit = DefaultLimit);
    // Hands the messages back to the handler that had them before install().
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Takes Qt's messages from now on. One log file at a time takes them.
    void install();

    void write(QtMsgType type, const QMessageLogContext& context, const QString& message);

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
    void append(const QByteArray& line);
    void rotate();
    // Opens m_path, which must be a regular file and not a link to one; the log is then not
    // written, and the terminal told why.
    bool open(int flags);

    QString m_path;
    qint64 m_limit;
    QFile m_file;
    bool m_unwritable = false;
    bool m_passEverythingOn;
    QtMessageHandler m_previous = nullptr;
    std::mutex m_mutex;
};
