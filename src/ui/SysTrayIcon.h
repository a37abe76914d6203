#pragma once

#include "platform/TrayIcon.h"

// The program's one tray record and the calls that put its icon up and take it down. The record is
// filled once and the same record goes to every call.
class SysTrayIcon {
public:
    static constexpr std::uint32_t CallbackMessage = MouseMessage::Move;

    explicit SysTrayIcon(TrayIcon& tray) : m_tray(tray) {}

    // Fills the record for the window and icon and adds the icon; its mouse messages go to receiver.
    void add(std::uint32_t window, std::uint32_t icon, TrayIcon::WindowMessages receiver);
    // Deletes the icon if it was added; the program is about to end.
    void remove();

    const TrayIconData& record() const { return m_record; }

private:
    TrayIcon& m_tray;
    TrayIconData m_record{};
    bool m_added = false;
};
