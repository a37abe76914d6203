#include "ui/SettingsWindow.h"

#include "core/Guarded.h"
#include "ui/Look.h"
#include "ui/Placed.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QSignalBlocker>

namespace {

QCheckBox* makeBox(QWidget* parent, const char* name, const char* caption, int top, int width) {
    auto* box =
        Look::place<QCheckBox>(parent, name, Look::twips(240, top, width, 255), QString::fromLatin1(caption));
    box->setFont(Look::labelFont());
    return box;
}

} // namespace

SettingsWindow::SettingsWindow(Settings& settings, UncaughtFailures& failures)
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_settings(settings) {
    setObjectName(QStringLiteral("settingsWindow"));
    setWindowTitle(QStringLiteral("Settings"));
    setFixedSize(Look::px(4110), Look::px(1965));
    Look::redOnBlack(*this);

    m_windowGuiBox = makeBox(this, "windowGuiBox", "windowgui", 120, 1575);
    m_textLogBox = makeBox(this, "textLogBox", "windowgui with text logging", 480, 3255);
    m_hotKeyIpBox = makeBox(this, "hotKeyIpBox", "F2 HotKey Prints IP Address", 840, 3255);
    m_checkForUpdatesBox = makeBox(this, "checkForUpdatesBox", "Check For Updates (depricated)", 1200, 3615);
    m_multipleInstancesBox = makeBox(this, "multipleInstancesBox", "Allow Multiple Instances", 1560, 3255);
    setTabOrder(m_hotKeyIpBox, m_windowGuiBox);
    setTabOrder(m_windowGuiBox, m_textLogBox);
    setTabOrder(m_textLogBox, m_checkForUpdatesBox);
    setTabOrder(m_checkForUpdatesBox, m_multipleInstancesBox);

    bind(*m_windowGuiBox, Settings::Key::WindowGui, failures);
    bind(*m_textLogBox, Settings::Key::WindowGuiTextLog, failures);
    bind(*m_hotKeyIpBox, Settings::Key::HotKeyIp, failures);
    bind(*m_checkForUpdatesBox, Settings::Key::CheckForUpdates, failures);
    bind(*m_multipleInstancesBox, Settings::Key::MultipleInstances, failures);
    connect(&m_settings, &Settings::changed, this, [this](Settings::Key key) { showSetting(key); });
}

void SettingsWindow::bind(QCheckBox& box, Settings::Key key, UncaughtFailures& failures) {
    box.setChecked(m_settings.isOn(key));
    connect(&box, &QCheckBox::toggled, this, guarded(failures, [this, key](bool on) {
        m_settings.setOn(key, on);
        // A refused switch-on changes nothing, so no change comes back to untick the box.
        showSetting(key);
    }));
}

QCheckBox* SettingsWindow::boxFor(Settings::Key key) const {
    switch (key) {
    case Settings::Key::WindowGui:
        return m_windowGuiBox;
    case Settings::Key::WindowGuiTextLog:
        return m_textLogBox;
    case Settings::Key::HotKeyIp:
        return m_hotKeyIpBox;
    case Settings::Key::CheckForUpdates:
        return m_checkForUpdatesBox;
    case Settings::Key::MultipleInstances:
        return m_multipleInstancesBox;
    case Settings::Key::GameFolder:
    case Settings::Key::FirstRun:
        break;
    }
    return nullptr;
}

void SettingsWindow::showSetting(Settings::Key key) {
    QCheckBox* box = boxFor(key);
    if (!box)
        return;
    // What the box shows is no new choice of the player's.
    const QSignalBlocker quiet(box);
    box->setChecked(m_settings.isOn(key));
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    // Built once and kept for the whole run, so the window only ever hides.
    event->ignore();
    hide();
}
