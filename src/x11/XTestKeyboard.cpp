#include "x11/XTestKeyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

struct Key {
    KeyCode code = 0;
    bool shifted = false;
};

KeySym keysymOf(char16_t character) {
    switch (character) {
    case u'\t':
        return XK_Tab;
    case u'\r':
        return XK_Return;
    default:
        // Latin-1 keysyms equal their code points; the rest of Unicode has its own keysym range.
        return character < 0x100 ? KeySym{character} : KeySym{0x01000000u | character};
    }
}

Key findKey(Display* display, KeySym wanted, int group) {
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    for (int level = 0; level < 2; ++level)
        for (int code = first; code <= last; ++code)
            if (XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), group, level) == wanted)
                return {static_cast<KeyCode>(code), level == 1};
    return {};
}

int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

XTestKeyboard::XTestKeyboard() = default;

Display* XTestKeyboard::display() {
    // Typing is rare, so the connection is made the first time it is needed, not at every start.
    if (m_opened)
        return m_display;
    m_opened = true;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return nullptr;
    }
    m_display = display;
    return m_display;
}

XTestKeyboard::~XTestKeyboard() {
    if (m_display)
        XCloseDisplay(m_display);
}

void XTestKeyboard::type(const QString& text) {
    if (!display())
        return;
    XkbStateRec state{};
    XkbGetState(m_display, XkbUseCoreKbd, &state);
    const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);

    // A refused keystroke must not end the program through Xlib's default handler; the rest of the
    // text is still sent.
    XErrorHandler previous = XSetErrorHandler(&ignoreError);
    for (const QChar character : text) {
        const Key key = findKey(m_display, keysymOf(character.unicode()), state.group);
        if (key.code == 0 || (key.shifted && shift == 0))
            continue;
        if (key.shifted)
            XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
        XTestFakeKeyEvent(m_display, key.code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, key.code, False, CurrentTime);
        if (key.shifted)
            XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
    }
    XSync(m_display, False);
    XSetErrorHandler(previous);
}
