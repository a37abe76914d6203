#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <mutex>
#include <vector>

// Watches Qt's start on X. Without an X server Qt's xcb platform ends the program with a fatal
// message that advises reinstalling it, which helps no one: while the display DISPLAY names cannot be
// opened, that message becomes one line saying so, and the program exits with 1. The display is
// tried only once Qt has failed, so a good start makes a single X connection, Qt's own.
// From construction to end(), Qt's messages are held back, as those of the failed start (the xcb
// platform's "could not connect to display", the plugin loader's) would only bury the one line; any
// other outcome hands them on in order to the handler that had them before. One watches at a time.
class XDisplayCheck {
public:
    XDisplayCheck();
    // Ends the watch where end() has not. Messages another thread raises the moment the watch ends can
    // still reach it: keep it until the program ends.
    ~XDisplayCheck();
    XDisplayCheck(const XDisplayCheck&) = delete;
    XDisplayCheck& operator=(const XDisplayCheck&) = delete;

    // Qt has started: its messages go straight to the earlier handler again, the held ones first.
    void end();

private:
    struct Message {
        QtMsgType type;
        QByteArray file;
        int line;
        QByteArray function;
        QByteArray category;
        QString text;
    };

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
    // Whether the message is held back (or the program has ended over it) rather than to be handed on.
    bool held(Message& message);
    void handOn(const Message& message) const;

    QtMessageHandler m_previous;
    std::mutex m_mutex;
    bool m_holding = true;
    std::vector<Message> m_held;
};
