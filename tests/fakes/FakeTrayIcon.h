#pragma once

#include "platform/TrayIcon.h"

#include <QIcon>
#include <QMenu>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

// Records every time the icon goes up or down, with the menu it carries, and lets tests play the
// desktop: activate the icon the way the host reports it, or make a notification area come and go.
class FakeTrayIcon : public TrayIcon {
public:
    struct Call {
        enum Kind { Show, Remove } kind;
        QIcon icon;
        QString toolTip;
        QMenu* menu;
    };

    void show(const QIcon& icon, const QString& toolTip, QMenu& menu) override {
        calls.push_back({Call::Show, icon, toolTip, &menu});
        shown = true;
    }
    void remove() override {
        calls.push_back({Call::Remove, {}, {}, nullptr});
        shown = false;
    }
    void onActivated(Activated handler) override { m_activated = std::move(handler); }
    bool hostAvailable() override { return host; }
    void whenHostAppears(std::function<void()> then) override { m_whenHostAppears = std::move(then); }
    bool hostReportsClicksOnly() override {
        ++clicksOnlyAsked;
        return clicksOnly;
    }

    // An activation of the icon; one that is not up cannot be activated.
    void activate(ActivationReason reason) {
        if (shown && m_activated)
            m_activated(reason);
    }
    void hostAppears() {
        host = true;
        if (auto then = std::exchange(m_whenHostAppears, nullptr))
            then();
    }
    bool waitingForHost() const { return m_whenHostAppears != nullptr; }

    std::vector<Call> calls;
    bool shown = false;
    bool host = true;
    bool clicksOnly = false;
    int clicksOnlyAsked = 0;

private:
    Activated m_activated;
    std::function<void()> m_whenHostAppears;
};
