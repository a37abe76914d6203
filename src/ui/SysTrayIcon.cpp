#include "ui/SysTrayIcon.h"

#include <cstring>

void SysTrayIcon::add(std::uint32_t window, std::uint32_t icon, TrayIcon::WindowMessages receiver) {
    m_record.size = sizeof(TrayIconData);
    m_record.window = window;
    m_record.id = 1;
    m_record.flags = TrayIconData::HasMessage | TrayIconData::HasIcon | TrayIconData::HasTip;
    m_record.callbackMessage = CallbackMessage;
    m_record.icon = icon;
    // A fixed-length field as the shell sees it: the text, its NUL, blanks up to the end.
    static constexpr char tip[] = "Oxbrindle";
    std::memset(m_record.tip, ' ', sizeof m_record.tip);
    std::memcpy(m_record.tip, tip, sizeof tip);

    m_tray.setWindowMessages(std::move(receiver));
    m_tray.notifyIcon(NotifyIconMessage::Add, m_record);
    m_added = true;
}

void SysTrayIcon::remove() {
    if (!m_added)
        return;
    m_tray.notifyIcon(NotifyIconMessage::Delete, m_record);
    m_added = false;
}
