#include "ui/IpHotkey.h"

#include "core/net/Addresses.h"
#include "core/net/FetchedText.h"
#include "core/net/IpAddressText.h"
#include "platform/KeyState.h"
#include "platform/Keyboard.h"
#include "ui/Application.h"

void pollIpHotkey(Application& app) {
    if (!app.settings().hotKeyIp())
        return;
    Platform& platform = app.platform();
    if (!platform.keys.f2Pressed())
        return;
    // A reply that arrived is at least 256 characters here (its NUL tail), so only a failed fetch
    // stops at this length test.
    const QString text = trimSpaces(fetchUrlText(platform.http, platform.addresses.ipService));
    if (text.size() < 10)
        return;
    const QString cleaned = cleanFetchedText(text);
    // The keystrokes land in whatever has the focus, a terminal or a chat included: an error page or
    // a tampered reply must not become typing.
    if (!isIpAddress(cleaned))
        return;
    platform.keyboard.type(cleaned);
}
