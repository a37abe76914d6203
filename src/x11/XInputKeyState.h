#pragma once

#include "platform/KeyState.h"

#include <QObject>
#include <memory>

// Xlib's own name for Display, declared so that Xlib.h stays out of this header.
struct _XDisplay; // NOLINT(bugprone-reserved-identifier)
class QSocketNotifier;

// Watches F2 through XInput2 raw key events on a display connection of its own. Nothing is grabbed,
// so the focused program (the game, a chat) still gets every key. Without a display or the
// extension, F2 never counts as pressed.
class XInputKeyState : public KeyState {
public:
    XInputKeyState();
    ~XInputKeyState() override;
    XInputKeyState(const XInputKeyState&) = delete;
    XInputKeyState& operator=(const XInputKeyState&) = delete;

    bool f2Pressed() override;
    bool watching();

private:
    void open();
    void takeEvents();

    _XDisplay* m_display = nullptr;
    int m_xinputOpcode = 0;
    int m_f2Keycode = 0;
    bool m_down = false;
    bool m_pressedSinceQuery = false;
    bool m_opened = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QObject m_startWatch; // cancels the deferred start when the watcher goes first
};
