#include "core/net/IpHotkey.h"

#include "core/Guarded.h"
#include "core/Log.h"
#include "core/net/FetchedText.h"
#include "core/net/IpAddressText.h"
#include "platform/KeyState.h"
#include "platform/Keyboard.h"

IpHotkey::IpHotkey(KeyState& keys, HttpClient& http, Keyboard& keyboard, QString ipService,
                   std::function<bool()> enabled, UncaughtFailures& failures)
    : m_keys(keys), m_http(http), m_keyboard(keyboard), m_ipService(std::move(ipService)),
      m_enabled(std::move(enabled)) {
    m_timer.setObjectName(QStringLiteral("hotkeyTimer"));
    m_timer.setInterval(1000);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, guarded(failures, [this] { poll(); }));
}

void IpHotkey::poll() {
    if (!m_enabled())
        return;
    if (!m_keys.f2Pressed())
        return;
    const std::optional<QString> text = fetchUrlText(m_http, m_ipService);
    if (!text)
        return;
    // Services end the address with "\r\n" as often as with "\n".
    const QString cleaned = trimWhiteSpace(cleanFetchedText(*text));
    // The keystrokes land in whatever has the focus, a terminal or a chat included: an error page or
    // a tampered reply must not become typing. Nor does the reply go to the log, which players send
    // to others.
    if (!isIpAddress(cleaned)) {
        qCWarning(lcNet, "F2: no IP address typed, the address service's reply is no address");
        return;
    }
    m_keyboard.type(cleaned);
}
