#include "x11/XInputKeyState.h"

#include <QSocketNotifier>
#include <QTimer>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

namespace {

bool selectRawKeys(Display* display, int& opcode) {
    int event = 0;
    int error = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error))
        return false;
    // Raw events reach every client that asks for them only from version 2.1 on.
    int major = 2;
    int minor = 2;
    if (XIQueryVersion(display, &major, &minor) != Success || (major == 2 && minor < 1))
        return false;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XSync(display, False);
    return true;
}

} // namespace

XInputKeyState::XInputKeyState() {
    // The watch starts once the event loop runs, off the way to the first window; the hotkey's
    // first look comes a second later.
    QTimer::singleShot(0, &m_startWatch, [this] { open(); });
}

void XInputKeyState::open() {
    if (m_opened)
        return;
    m_opened = true;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    if (!selectRawKeys(display, m_xinputOpcode)) {
        XCloseDisplay(display);
        return;
    }
    m_display = display;
    m_f2Keycode = XKeysymToKeycode(display, XK_F2);
    // Events are taken as they come so that they never pile up on the connection while the hotkey
    // setting is off and nobody asks.
    m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { takeEvents(); });
}

bool XInputKeyState::watching() {
    open();
    return m_display != nullptr;
}

XInputKeyState::~XInputKeyState() {
    m_notifier.reset();
    if (m_display)
        XCloseDisplay(m_display);
}

bool XInputKeyState::f2Pressed() {
    open();
    takeEvents();
    const bool pressed = m_down || m_pressedSinceQuery;
    m_pressedSinceQuery = false;
    return pressed;
}

void XInputKeyState::takeEvents() {
    if (!m_display)
        return;
    // Only F2 is looked at. The program's own typing sends the characters of an address and never F2,
    // so it cannot count as a press.
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        XGenericEventCookie& cookie = event.xcookie;
        if (cookie.type != GenericEvent || cookie.extension != m_xinputOpcode ||
            !XGetEventData(m_display, &cookie))
            continue;
        const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
        if (raw->detail == m_f2Keycode) {
            if (cookie.evtype == XI_RawKeyPress) {
                m_down = true;
                m_pressedSinceQuery = true;
            } else if (cookie.evtype == XI_RawKeyRelease) {
                m_down = false;
            }
        }
        XFreeEventData(m_display, &cookie);
    }
}
