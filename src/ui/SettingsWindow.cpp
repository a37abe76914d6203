#include "ui/SettingsWindow.h"

#include "core/Guarded.h"
#include "core/settings/AppSettings.h"
#include "ui/Look.h"

#include <QCheckBox>
#include <QCloseEvent>

namespace {

QCheckBox* makeBox(QWidget* parent, const char* caption, int top, int width) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setGeometry(Look::twips(240, top, width, 255));
    box->setFont(Look::labelFont());
    return box;
}

} // namespace

SettingsWindow::SettingsWindow(AppSettings& settings, UncaughtFailures& failures)
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_settings(settings) {
    setObjectName(QStringLiteral("settingsWindow"));
    setWindowTitle(QStringLiteral("Settings"));
    setFixedSize(Look::px(4110), Look::px(1965));
    Look::redOnBlack(*this);

    m_windowGuiBox = makeBox(this, "windowgui", 120, 1575);
    m_textLogBox = makeBox(this, "windowgui with text logging", 480, 3255);
    m_hotKeyIpBox = makeBox(this, "F2 HotKey Prints IP Address", 840, 3255);
    m_checkForUpdatesBox = makeBox(this, "Check For Updates (depricated)", 1200, 3615);
    m_multipleInstancesBox = makeBox(this, "Allow Multiple Instances", 1560, 3255);
    m_windowGuiBox->setObjectName(QStringLiteral("windowGuiBox"));
    m_hotKeyIpBox->setObjectName(QStringLiteral("hotKeyIpBox"));
    m_textLogBox->setObjectName(QStringLiteral("textLogBox"));
    m_checkForUpdatesBox->setObjectName(QStringLiteral("checkForUpdatesBox"));
    m_multipleInstancesBox->setObjectName(QStringLiteral("multipleInstancesBox"));
    setTabOrder(m_hotKeyIpBox, m_windowGuiBox);
    setTabOrder(m_windowGuiBox, m_textLogBox);
    setTabOrder(m_textLogBox, m_checkForUpdatesBox);
    setTabOrder(m_checkForUpdatesBox, m_multipleInstancesBox);

    // toggled fires for the program's changes as for the player's, and only on a real change: the
    // exclusion of windowGuiBox and textLogBox relies on both.
    connect(m_windowGuiBox, &QCheckBox::toggled, this,
            guarded(failures, [this](bool) { onWindowGuiToggled(); }));
    connect(m_hotKeyIpBox, &QCheckBox::toggled, this,
            guarded(failures, [this](bool) { onHotKeyIpToggled(); }));
    connect(m_textLogBox, &QCheckBox::toggled, this, guarded(failures, [this](bool) { onTextLogToggled(); }));
    connect(m_checkForUpdatesBox, &QCheckBox::toggled, this,
            guarded(failures, [this](bool) { onCheckForUpdatesToggled(); }));
    connect(m_multipleInstancesBox, &QCheckBox::toggled, this,
            guarded(failures, [this](bool) { onMultipleInstancesToggled(); }));
}

void SettingsWindow::writeBox(const char* key, const QCheckBox& box) {
    m_settings.write(QString::fromLatin1(key), box.isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsWindow::onWindowGuiToggled() {
    if (m_textLogBox->isChecked())
        m_windowGuiBox->setChecked(false);
    writeBox(AppSettings::WindowGui, *m_windowGuiBox);
}

void SettingsWindow::onTextLogToggled() {
    if (m_windowGuiBox->isChecked())
        m_textLogBox->setChecked(false);
    writeBox(AppSettings::WindowGuiTextLog, *m_textLogBox);
}

void SettingsWindow::onHotKeyIpToggled() {
    writeBox(AppSettings::HotKeyIp, *m_hotKeyIpBox);
}
void SettingsWindow::onCheckForUpdatesToggled() {
    writeBox(AppSettings::CheckForUpdates, *m_checkForUpdatesBox);
}
void SettingsWindow::onMultipleInstancesToggled() {
    writeBox(AppSettings::AllowMultipleInstances, *m_multipleInstancesBox);
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    // The boxes are the live settings for the whole run, so the window only ever hides.
    event->ignore();
    hide();
}
