#include "ui/SettingsWindow.h"

#include "core/Guarded.h"
#include "ui/Look.h"
#include "ui/Placed.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QSignalBlocker>

namespace {

QCheckBox* makeBox(QWidget* parent, const char* name, const char* caption, int top, int width) {
    auto* box = Look::place<QCheckBox>(parent, name, QRect(16, top, width, 17), QString::fromLatin1(caption));
    box->setFont(Look::labelFont());
    return box;
}

} // namespace

SettingsWindow::SettingsWindow(Settings& settings, UncaughtFailures& failures)
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_settings(settings) {
    setObjectName(QStringLiteral("settingsWindow"));
    setWindowTitle(QStringLiteral("Settings"));
    setFixedSize(274, 131);
    Look::redOnBlack(*this);

    m_windowGuiBox = makeBox(this, "windowGuiBox", "windowgui", 8, 105);
    m_textLogBox = makeBox(this, "textLogBox", "windowgui with text logging", 32, 217);
    m_ipHotkeyBox = makeBox(this, "ipHotkeyBox", "F2 HotKey Prints IP Address", 56, 217);
    m_checkForUpdatesBox = makeBox(this, "checkForUpdatesBox", "Check For Updates (depricated)", 80, 241);
    m_multipleInstancesBox = makeBox(this, "multipleInstancesBox", "Allow Multiple Instances", 104, 217);
    setTabOrder(m_ipHotkeyBox, m_windowGuiBox);
    setTabOrder(m_windowGuiBox, m_textLogBox);
    setTabOrder(m_textLogBox, m_checkForUpdatesBox);
    setTabOrder(m_checkForUpdatesBox, m_multipleInstancesBox);

    bind(*m_windowGuiBox, Settings::Key::WindowGui, failures);
    bind(*m_textLogBox, Settings::Key::TextLog, failures);
    bind(*m_ipHotkeyBox, Settings::Key::IpHotkey, failures);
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
    case Settings::Key::TextLog:
        return m_textLogBox;
    case Settings::Key::IpHotkey:
        return m_ipHotkeyBox;
    case Settings::Key::CheckForUpdates:
        return m_checkForUpdatesBox;
    case Settings::Key::MultipleInstances:
        return m_multipleInstancesBox;
    default:
        // The settings that are no switch have no box.
        return nullptr;
    }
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
