#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>
#include <mutex>

// The log a player can send: every message Qt lets through its logging rules, one line each, in a
// file that is started afresh beside one older copy (<file>.1) once it reaches its size limit.
// The terminal keeps getting warnings and worse as before; information and debug lines go there too
// only where QT_LOGGING_RULES asks for messages, so a plain start stays quiet.
class LogFile {
public:
    static constexpr qint64 DefaultLimit = 200 * 1024;

    // $XDG_STATE_HOME/oxbrindle/oxbrindle.log, or under ~/.local/state where that is unset or not an
    // absolute path, as the XDG rules say.
    static QString defaultPath();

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

    QString m_path;
    qint64 m_limit;
    QFile m_file;
    bool m_unwritable = false;
    bool m_passEverythingOn;
    QtMessageHandler m_previous = nullptr;
    std::mutex m_mutex;
};
