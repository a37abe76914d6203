#pragma once

#include <functional>

class QIcon;
class QMenu;
class QString;

// The program's icon in the desktop's notification area.
class TrayIcon {
public:
    // What the player did to the icon, as the host reports it.
    enum class ActivationReason { Trigger, DoubleClick, Context, MiddleClick };
    using Activated = std::function<void(ActivationReason)>;

    virtual ~TrayIcon() = default;

    // Puts the icon up, or changes the one that is up. It docks by itself in a host that appears later.
    // The host shows menu at the icon for a right click: a StatusNotifier host draws it from what it
    // reads over DBusMenu, an XEmbed tray has it popped up at the click. The menu must outlive the
    // icon, which may use it until the event loop has turned once after remove().
    virtual void show(const QIcon& icon, const QString& toolTip, QMenu& menu) = 0;
    // Takes the icon down; nothing happens when none is up.
    virtual void remove() = 0;
    // Where activations of the icon go; a later call replaces an earlier one.
    virtual void onActivated(Activated handler) = 0;

    // Whether a notification area shows icons now. Some desktops have none, and one may start later.
    virtual bool hostAvailable() = 0;
    // Runs then once, as soon as a host is there; a later call replaces an earlier one still waiting.
    virtual void whenHostAppears(std::function<void()> then) = 0;
    // Whether the host reports a left click as a single trigger and never as a double click, as
    // StatusNotifier hosts do.
    virtual bool hostReportsClicksOnly() = 0;
};
