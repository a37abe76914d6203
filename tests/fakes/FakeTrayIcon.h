#pragma once

#include "platform/TrayIcon.h"
#include "qt/QtTrayIcon.h"

#include <QIcon>
#include <utility>
#include <vector>

// Records every notify call with a copy of its record, and lets tests play the desktop: click the
// icon the way Qt reports it, or make a notification area come and go.
class FakeTrayIcon : public TrayIcon {
public:
    struct Call {
        NotifyIconMessage message;
        TrayIconData data;
    };

    bool notifyIcon(NotifyIconMessage message, const TrayIconData& data) override {
        calls.push_back({message, data});
        if (message == NotifyIconMessage::Add)
            shown = true;
        else if (message == NotifyIconMessage::Delete)
            shown = false;
        return true;
    }
    void setWindowMessages(WindowMessages receiver) override { m_receiver = std::move(receiver); }
    std::uint32_t iconHandle(const QIcon& icon) override {
        icons.push_back(icon);
        return static_cast<std::uint32_t>(icons.size());
    }
    bool hostAvailable() override { return host; }
    void whenHostAppears(std::function<void()> then) override { m_whenHostAppears = std::move(then); }

    // An activation of a shown icon, through the same translation as the real one.
    void activate(QSystemTrayIcon::ActivationReason reason) {
        if (shown && m_receiver)
            m_receiver(calls.front().data.callbackMessage, mouseMessageFor(reason));
    }
    void hostAppears() {
        host = true;
        if (auto then = std::exchange(m_whenHostAppears, nullptr))
            then();
    }
    bool waitingForHost() const { return m_whenHostAppears != nullptr; }

    std::vector<Call> calls;
    std::vector<QIcon> icons;
    bool shown = false;
    bool host = true;

private:
    WindowMessages m_receiver;
    std::function<void()> m_whenHostAppears;
};
