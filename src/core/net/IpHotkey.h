#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class HttpClient;
class KeyState;
class Keyboard;
class UncaughtFailures;

// F2 types the player's public IP address into whatever window has the focus, the game's chat
// included. The key is polled once a second for the whole run, whether or not a window shows, on a
// timer named "hotkeyTimer" among the object's children.
class IpHotkey : public QObject {
public:
    // enabled is asked on every tick, so switching the hotkey on or off takes effect at the next one.
    // failures receives what goes wrong on a tick, where there is no caller to tell.
    IpHotkey(KeyState& keys, HttpClient& http, Keyboard& keyboard, QString ipService,
             std::function<bool()> enabled, UncaughtFailures& failures);

    void start() { m_timer.start(); }

    // One tick: with the hotkey on and F2 pressed since the last tick, asks the IP service for the
    // address and types it. Types nothing unless the reply is exactly one address, white space at
    // its ends aside, and nothing after a fetch that failed or did not complete.
    void poll();

private:
    KeyState& m_keys;
    HttpClient& m_http;
    Keyboard& m_keyboard;
    QString m_ipService;
    std::function<bool()> m_enabled;
    QTimer m_timer{this};
};
