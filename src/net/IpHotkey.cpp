#include "net/IpHotkey.h"

#include "app/Application.h"
#include "app/Form1.h"
#include "net/Addresses.h"
#include "net/GetSource.h"
#include "net/IpAddressText.h"
#include "platform/KeyState.h"
#include "platform/Keyboard.h"
#include "settings/FrmSettings.h"

#include <QCheckBox>

void Timer1_Timer(Application& app) {
    if (!app.frmSettings().Check2().isChecked())
        return;
    Platform& platform = app.platform();
    if (!platform.keys.f2Pressed())
        return;
    // A reply that arrived is at least 256 characters here (its NUL tail), so only a failed fetch
    // stops at this length test.
    const QString text = trimSpaces(FetchUrlText(platform.http, platform.addresses.ipService));
    if (text.size() < 10)
        return;
    const QString cleaned = CleanFetchedText(app.form1().Text1(), text);
    // The keystrokes land in whatever has the focus, a terminal or a chat included: an error page or
    // a tampered reply must not become typing.
    if (!isIpAddress(cleaned))
        return;
    platform.keyboard.type(cleaned);
}
