#include "x11/XDisplayCheck.h"

#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt calls a plain function for each message, so the check that holds them has to be found from one.
XDisplayCheck* watching = nullptr;

bool canOpenDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

[[noreturn]] void sayNoDisplay() {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "Oxbrindle: no X display could be opened (%s%s); start it from a desktop session.\n",
                 display && *display ? "DISPLAY=" : "DISPLAY is not set", display ? display : "");
    // Qt is half way through its start: leave without running any destructor over it.
    std::_Exit(1);
}

const char* orNull(const QByteArray& bytes) {
    return bytes.isNull() ? nullptr : bytes.constData();
}

} // namespace

XDisplayCheck::XDisplayCheck() {
    watching = this;
    m_previous = qInstallMessageHandler(&XDisplayCheck::handle);
}

XDisplayCheck::~XDisplayCheck() {
    end();
    watching = nullptr;
}

void XDisplayCheck::end() {
    std::vector<Message> held;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_holding)
            return;
        qInstallMessageHandler(m_previous);
        m_holding = false;
        held.swap(m_held);
    }
    for (const Message& message : held)
        handOn(message);
}

void XDisplayCheck::handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    XDisplayCheck* check = watching;
    if (!check)
        return;
    Message message{type,
                    QByteArray(context.file),
                    context.line,
                    QByteArray(context.function),
                    QByteArray(context.category),
                    text};
    if (!check->held(message))
        check->handOn(message);
}

bool XDisplayCheck::held(Message& message) {
    std::unique_lock lock(m_mutex);
    if (!m_holding)
        return false;
    if (message.type != QtFatalMsg) {
        m_held.push_back(std::move(message));
        return true;
    }
    lock.unlock();
    if (!canOpenDisplay())
        sayNoDisplay();
    // Not for want of a display: Qt's own words are the best there are, and it aborts after them.
    end();
    return false;
}

void XDisplayCheck::handOn(const Message& message) const {
    const QMessageLogContext context(orNull(message.file), message.line, orNull(message.function),
                                     orNull(message.category));
    m_previous(message.type, context, message.text);
}
