#pragma once

#include "platform/TrayIconData.h"

#include <cstdint>
#include <functional>

class QIcon;

enum class NotifyIconMessage : std::uint32_t { Add = 0, Modify = 1, Delete = 2 };

// Mouse message numbers the icon reports, as the notification area of Windows numbers them.
namespace MouseMessage {
inline constexpr int Move = 512;
inline constexpr int LeftDown = 513;
inline constexpr int LeftUp = 514;
inline constexpr int LeftDoubleClick = 515;
inline constexpr int RightDown = 516;
inline constexpr int MiddleDown = 519;
} // namespace MouseMessage

// The notification area, driven through one call shaped after the shell's notify-icon call.
class TrayIcon {
public:
    // What the record's window is sent for a mouse event on the icon: the record's callback message,
    // with the mouse message number where the pointer's horizontal pixel would be.
    using WindowMessages = std::function<void(std::uint32_t message, int x)>;

    virtual ~TrayIcon() = default;

    // Add, change or delete the icon that the record's window and id name. False when the call fails,
    // such as adding an icon twice or deleting one that is not there.
    virtual bool notifyIcon(NotifyIconMessage message, const TrayIconData& data) = 0;

    // Where the icons' mouse messages go. Without window procedures to deliver to, every icon's
    // messages come here.
    virtual void setWindowMessages(WindowMessages receiver) = 0;

    // A handle for the icon field of the record.
    virtual std::uint32_t iconHandle(const QIcon& icon) = 0;

    // Whether a notification area shows icons now. Some desktops have none, and one may start later.
    virtual bool hostAvailable() = 0;
    // Runs then once, as soon as a host is there; a later call replaces an earlier one still waiting.
    virtual void whenHostAppears(std::function<void()> then) = 0;
};
